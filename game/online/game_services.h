// GameServices: the platform's game services (sign-in, leaderboard of the best level). For now the
// least the high score relies on: the best-level update hooks. Sign-in, the cloud user id and the
// leaderboard screen come with the online subsystem.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/component.h"

class GameServices : public engine::Component {
 public:
  /// The one instance; a second GameServices destroys its own object at creation.
  static GameServices* Instance;
  /// Cloud back-end user id; empty until a cloud sign-in succeeds.
  static std::string uid;

  /// The local user is signed in to the game services (nobody signs in on this build yet).
  bool authenticated = false;
  /// The last score posted to the leaderboard, -1 before any.
  std::int64_t lastPostedScore = -1;

  void Login();
  void OnShowLeaderBoard();
  /// Posts LevelManager's Level to the best-level leaderboard when signed in.
  void OnAddScoreToLeaderBoard();
  /// Called at every best-level update; no effect.
  void UpdateAchievements();

  void Awake() override;
  void OnDestroy() override;
};
