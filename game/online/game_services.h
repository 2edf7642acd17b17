// GameServices: the sign-in to the platform's game services at start, the cloud sign-in that
// follows it (its user id, uid, is the document id of cloud sync), the best-level leaderboard
// and the control that opens its screen. The platform is the installed GameServicesPlatform;
// the leaderboard screen it asks for is drawn by the game (LeaderboardScreen).
#pragma once
#include <cstdint>
#include <string>

#include "game/online/online_tuning.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class GameServicesPlatform;
class Text;
struct LeaderboardView;
}  // namespace engine
class LeaderboardScreen;

class GameServices : public engine::Component {
 public:
  /// The one instance; a second GameServices destroys its own object at creation.
  static GameServices* Instance;
  /// Cloud back-end user id; empty until a cloud sign-in succeeds, then kept for the run.
  static std::string uid;

  /// The leaderboard of the best level (the leaderboard-id setting, read at creation).
  std::string leaderboard_maior_fase;
  /// The on-screen debug log; shown only when debugLogShown is authored on.
  engine::Text* debugLog = nullptr;
  bool debugLogShown = false;
  /// Every word appended to the debug log, shown or not.
  std::string debugWords;
  /// Where the platform's leaderboard rows are shown.
  LeaderboardScreen* leaderboardScreen = nullptr;

  void Login();
  /// The leaderboard control.
  void OnShowLeaderBoard();
  /// Posts LevelManager's Level to the best-level leaderboard when signed in.
  void OnAddScoreToLeaderBoard();
  /// Called at every best-level update; no effect.
  void UpdateAchievements();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SignInToCloud();
  void Debug(const std::string& word);
  void ShowRows(const engine::LeaderboardView& view);

  /// Timed-call name of the cloud sign-in asked again after a failure.
  static constexpr const char* kSignInRetry = "SignInToCloud";
  // The wait before the next sign-in after a failure; doubles up to the longest.
  float signInRetryDelay_ = online_tuning::kSignInRetryFirst;
  engine::GameServicesPlatform* platform_ = nullptr;
  engine::EventToken shownToken_ = 0;
};
