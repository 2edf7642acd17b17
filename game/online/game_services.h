// GameServices: the platform's game services: the best-level hooks the high score calls.
// A stand-in until the online services are built: nobody signs in, so nothing is posted.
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

  /// The local user is signed in to the game services.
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
