/*
 * Answers sign-ins according to a fixed mode and passes leaderboard reads and score writes on to
 * CloudService. A successful Authenticate sets authenticated_, which the auth code, the user's id
 * and name and ReportScore depend on, while ShowLeaderboardUI works without it. Callbacks that
 * touch the object hold a weak_ptr to life_ and do nothing once it has expired.
 */
#include "platform/services/game_services/local_game_services.h"

#include <cstdlib>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/settings.h"
#include "platform/services/cloud/cloud_service.h"
#include "platform/services/cloud/cloud_settings.h"
#include "platform/services/game_services/game_services_settings.h"
#include "platform/storage/hex.h"
#include "platform/storage/strong_random.h"

namespace engine {

namespace gss = game_services_settings;

namespace {
constexpr int kTopRows = 10;
constexpr std::size_t kAuthCodeBytes = 16;
}  // namespace

CloudUser LocalProfile() {
  std::string name = Settings::GetOr(gss::kPlayerName, "");
  // A player with a server account is known by it, on every device.
  if (name.empty() && Settings::GetOr(cloud_settings::kCloud, "local") == "couchdb")
    name = Settings::GetOr(cloud_settings::kUser, "");
  if (name.empty())
    if (const char* user = std::getenv("USER")) name = user;
  if (name.empty()) name = "Player";
  return {name, name};
}

LocalGameServices::Mode LocalGameServices::ModeFromSettings() {
  const std::string m = Settings::GetOr(gss::kSignIn, "signed-in");
  if (m == "signed-in") return Mode::SignedIn;
  if (m == "signed-out") return Mode::SignedOut;
  if (m == "fail") return Mode::Fail;
  Log::Error("game services: unknown game-services setting \"" + m + "\" (signed-in, signed-out or fail)");
  return Mode::SignedIn;
}

LocalGameServices::LocalGameServices(CloudUser profile, Mode mode) : profile_(std::move(profile)), mode_(mode) {}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
  ++attempts_;
  // attempts_ already counts this call, so in SignedOut mode the first call sees 1 and is refused,
  // while the second sees 2 and succeeds.
  const bool ok = mode_ == Mode::SignedIn || (mode_ == Mode::SignedOut && attempts_ > 1);
  std::weak_ptr<int> alive = life_;
  // Like a platform's dialog, the answer comes later, on the main thread.
  MainThread::Post([this, alive, ok, done = std::move(done)] {
    // This test must come before any member is touched, since `this` dangles once the object is
    // destroyed.
    if (alive.expired()) return;
    if (ok) authenticated_ = true;
    if (done) done(ok);
  });
}

std::string LocalGameServices::GetServerAuthCode() {
  if (!authenticated_) return {};
  std::uint8_t bytes[kAuthCodeBytes];
  // Sixteen random bytes become 32 hex digits, drawn anew on each call; the code is not kept here.
  StrongRandomBytes(bytes, sizeof bytes);
  return HexLower(bytes);
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  std::weak_ptr<int> alive = life_;
  CloudService::Get().TopScores(leaderboardId, kTopRows, [this, alive, leaderboardId](const LeaderboardResult& r) {
    if (alive.expired()) return;
    LeaderboardView view;
    view.leaderboardId = leaderboardId;
    // A failed read still raises the event, with loaded false, so the listener learns of the
    // failure too.
    view.loaded = r.status == CloudStatus::Ok;
    view.rows = r.rows;
    if (!view.loaded) Log::Error("game services: the leaderboard could not be read: " + r.error);
    leaderboardShown.Raise(view);
  });
}

bool LocalGameServices::HasLeaderboard() const { return !CloudService::IsOff(); }

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
  if (!authenticated_) {
    // The refusal is posted, as in Authenticate, instead of calling `done` directly from here.
    MainThread::Post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  // The callback captures `done` but not `this`, so it needs no life_ check and can still report
  // after this object is gone.
  CloudService::Get().PostScore(leaderboardId, profile_.displayName, score, [done = std::move(done)](const CloudWriteResult& r) {
    if (done) done(r.status == CloudStatus::Ok);
  });
}

}  // namespace engine
