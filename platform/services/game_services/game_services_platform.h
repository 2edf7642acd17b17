// GameServicesPlatform: the platform's game services: the local user's sign-in, the server auth
// code a cloud sign-in starts from, the leaderboard screen and score reports. Callbacks and
// events run on the main thread.
//
// Implementations: LocalGameServices (a local profile on this desktop; the leaderboard is kept in
// the cloud back-end and the game draws the screen) and FakeGameServices (scripted, for tests).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/services/cloud/cloud_types.h"

namespace engine {

/// What the leaderboard screen shows.
struct LeaderboardView {
  std::string leaderboardId;
  bool loaded = false;               ///< false: the rows could not be fetched
  std::vector<LeaderboardRow> rows;  ///< best first
};

class GameServicesPlatform {
 public:
  virtual ~GameServicesPlatform() = default;

  /// Makes these services the active social platform.
  virtual void Activate() = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string LocalUserId() const = 0;
  virtual std::string LocalUserName() const = 0;
  /// Signs the local user in; `done(success)` runs on the main thread.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  /// A one-time code for the cloud sign-in, empty when not signed in. Secret: never logged.
  virtual std::string GetServerAuthCode() = 0;
  /// Opens the leaderboard screen of `leaderboardId`: raises leaderboardShown once its rows are
  /// in.
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  /// False when there is no leaderboard to report to at all (this desktop keeps it in the cloud
  /// back-end, and the `cloud` setting may turn that off): a report would only ever fail.
  virtual bool HasLeaderboard() const { return true; }
  /// Reports `score` to `leaderboardId`; `done(success)` runs on the main thread.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;

  /// The leaderboard screen should open with these rows.
  Event<const LeaderboardView&> leaderboardShown;
};

}  // namespace engine
