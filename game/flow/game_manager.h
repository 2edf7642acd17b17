// GameManager: the game flow. Holds the screen state (menu, game, store), switches the launcher
// between the menu ball and the game's balls, starts a new game or continues the stored one,
// plays the screen transitions, and carries the references other subsystems reach through it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Object;
}
class BallController;
class Brick;
class LoseConditional;
class Pause;
class Tutorial;

enum EnumSceneManager { MENU = 0, GAMING = 1, STORE = 2 };

/// "MENU", "GAMING" or "STORE".
const char* EnumSceneManagerName(EnumSceneManager s);

class GameManager : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static GameManager* Instance;

  bool isWatchingAd = false;                   ///< a video advertisement is on screen
  EnumSceneManager StateScene = MENU;          ///< the current screen
  BallController* ballController = nullptr;    ///< the launcher, found at creation
  LoseConditional* loseConditional = nullptr;  ///< game over and revival (authored)
  Tutorial* tutorial = nullptr;                ///< the tutorial hint, found at creation
  Pause* pause = nullptr;                      ///< the pause, found at creation
  engine::Object* canvas = nullptr;            ///< the interface canvas
  /// Parent of break bursts and pickup pops: drawn over the board and under the walls and the
  /// top bar, so nothing spills over the frame. The canvas when the scene has none.
  engine::Object* effectLayer = nullptr;
  engine::Object* Spawner = nullptr;     ///< parent of the game balls; y = 0 is the floor line
  engine::Object* menuBall = nullptr;    ///< the ball shot in the menu
  engine::Object* gamingBall = nullptr;  ///< the game's main ball, allBalls[0]
  std::vector<Brick*> allBricks;         ///< the live bricks

  // Entry points called by the transition clips' events.
  void StartMenu();
  void StartGaming();
  void StartStore();

  /// Starts the transition to the screen "Game", "Menu" or "Store".
  void LoadSceneWithFade(const std::string& nameNext);
  /// Plays `name` from its start on this object's animator.
  void PlayAnimationFade(const std::string& name);
  /// A screen transition started by LoadSceneWithFade is running: the screen under the fade is
  /// not the player's yet, so a press there aims nothing.
  bool InTransition() const;
  /// Fires the stored turn again (timed call set by StartGaming).
  void LeaveSavedGame();

  /// Activates `objectActive` and deactivates the rest, if the list holds it; else nothing.
  static void ActivationManager(const std::vector<engine::Object*>& objects, engine::Object* objectActive);
  /// Deactivates every element, then activates the one at `indexActive`.
  static void ActivationManager(const std::vector<engine::Object*>& objects, int indexActive);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ClearAllOnGaming();
  std::string transition_;  // the last transition clip started
  void ContinueSavedGaming();
};
