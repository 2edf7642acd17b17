// LocalGameServices: the game services on this desktop: one local profile (its name from the
// player-name setting, the cloud account or the login name), signed in when asked unless the game-services setting
// says otherwise. Scores go to the cloud back-end's leaderboard, and the leaderboard screen is
// drawn by the game from leaderboardShown.
#pragma once
#include <memory>
#include <string>

#include "platform/services/game_services/game_services_platform.h"

namespace engine {

/// The local profile: name and id from player-name, else the cloud account (cloud-user, with
/// cloud = couchdb), else $USER, else "Player".
CloudUser LocalProfile();

class LocalGameServices final : public GameServicesPlatform {
 public:
  enum class Mode { SignedIn, SignedOut, Fail };
  /// The mode from the game-services setting (an unknown value logs an error and signs in).
  static Mode ModeFromSettings();

  LocalGameServices(CloudUser profile, Mode mode);

  void Activate() override {}
  bool IsAuthenticated() const override { return authenticated_; }
  std::string LocalUserId() const override { return authenticated_ ? profile_.uid : std::string(); }
  std::string LocalUserName() const override { return authenticated_ ? profile_.displayName : std::string(); }
  void Authenticate(std::function<void(bool)> done) override;
  std::string GetServerAuthCode() override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  /// The leaderboard is a table of the cloud back-end: none while the cloud is off.
  bool HasLeaderboard() const override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;

 private:
  CloudUser profile_;
  Mode mode_;
  bool authenticated_ = false;
  int attempts_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
