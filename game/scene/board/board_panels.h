// BoardPanels: puts the game-over screen and the revival offer away whenever the game screen is
// entered, so a new game never starts under the last game's panels, and owns the one dark
// overlay behind both: it stays up while either panel is, so handing over from the offer to the
// game over never lets the board show through.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace scene {

class BoardPanels : public engine::Component {
 public:
  engine::Animator* gameOver = nullptr;        ///< the final game-over screen's animator
  engine::Animator* offer = nullptr;           ///< the revival offer's animator (its own object is the panel)
  engine::Object* dim = nullptr;               ///< the dark overlay, drawn under the panels
  std::vector<engine::Object*> panels;         ///< the overlay is up while any of these is active
  engine::Object* gameOverPanel = nullptr;     ///< while it is up...
  engine::Object* hiddenByGameOver = nullptr;  ///< ...this is hidden (the lost game's ball count)
  /// Not drawn while a panel or one of `dialogs` (the pause) is up: the bottom line.
  engine::Object* hiddenUnderDialogs = nullptr;
  std::vector<engine::Object*> dialogs;
  float dimFade = 0.25f;                       ///< seconds from clear to dark and back

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace scene
