// FakeGameServices: scripted game services for tests. Sign-in answers come from `authenticateResults`
// (then `authenticateDefault`), score reports are recorded, and the leaderboard screen shows
// `rows`. Callbacks are posted to the main thread like the real ones.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/services/game_services/game_services_platform.h"

namespace engine {

class FakeGameServices final : public GameServicesPlatform {
 public:
  bool authenticated = false;
  std::string userId = "fake-player";
  std::string userName = "Fake Player";
  std::deque<bool> authenticateResults;
  bool authenticateDefault = true;
  bool reportSucceeds = true;
  std::string serverAuthCode = "fake-server-auth-code";

  int activations = 0;
  int authenticateCalls = 0;
  std::vector<std::string> leaderboardsShown;
  std::vector<std::pair<std::int64_t, std::string>> reported;  ///< score, leaderboard id
  std::vector<LeaderboardRow> rows;

  void Activate() override { ++activations; }
  bool IsAuthenticated() const override { return authenticated; }
  std::string LocalUserId() const override { return userId; }
  std::string LocalUserName() const override { return userName; }
  void Authenticate(std::function<void(bool)> done) override;
  std::string GetServerAuthCode() override { return authenticated ? serverAuthCode : std::string(); }
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
