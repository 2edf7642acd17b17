// GameManager: the game flow. Holds the screen state (menu, game, store), switches the launcher
// between the menu ball and the game's balls, starts a new game or continues the stored one,
// plays the screen transitions, and carries the references other subsystems reach through it.
#pragma once
#include <string>
#include <vector>

#include "game/shared/game_flow_state.h"
#include "platform/core/event.h"

namespace engine {
class Object;
}
class LoseConditional;
class Pause;
class Tutorial;

class GameManager : public GameFlowState {
 public:
  /// The first instance made; a later one lives on unregistered.
  static GameManager* Instance;

  LoseConditional* loseConditional = nullptr;  ///< game over and revival (authored)
  Tutorial* tutorial = nullptr;                ///< the tutorial hint, found at creation
  Pause* pause = nullptr;                      ///< the pause, found at creation

  // Entry points called by the transition clips' events.
  void StartMenu();
  void StartGaming();
  void StartStore();

  /// Starts the transition to the screen "Game", "Menu" or "Store".
  void LoadSceneWithFade(const std::string& nameNext);
  /// Plays `name` from its start on this object's animator.
  void PlayAnimationFade(const std::string& name);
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
  engine::Subscriptions listens_;
  void ContinueSavedGaming();
};
