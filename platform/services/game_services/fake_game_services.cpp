/*
 * Plays back answers set by a test and records the calls made. Results are fixed when a call is
 * made but delivered through MainThread::Post, so a test must let the main thread's queue run
 * before it sees them.
 */
#include "platform/services/game_services/fake_game_services.h"

#include <utility>

#include "platform/core/main_thread.h"

namespace engine {

void FakeGameServices::Authenticate(std::function<void(bool)> done) {
  ++authenticateCalls;
  bool ok = authenticateDefault;
  if (!authenticateResults.empty()) {
    ok = authenticateResults.front();
    authenticateResults.pop_front();
  }
  // Expires with this object, so a posted answer that arrives after its destruction touches no
  // members and skips done.
  std::weak_ptr<int> alive = life_;
  MainThread::Post([this, alive, ok, done = std::move(done)] {
    if (alive.expired()) return;
    if (ok) authenticated = true;
    if (done) done(ok);
  });
}

void FakeGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  leaderboardsShown.push_back(leaderboardId);
  LeaderboardView view;
  view.leaderboardId = leaderboardId;
  view.loaded = true;
  view.rows = rows;
  std::weak_ptr<int> alive = life_;
  MainThread::Post([this, alive, view] {
    if (!alive.expired()) leaderboardShown.Raise(view);
  });
}

void FakeGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
  reported.emplace_back(score, leaderboardId);
  const bool ok = reportSucceeds;
  // Captures no this, so done still runs if the fake is gone by then.
  MainThread::Post([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

}  // namespace engine
