// BoardPanels: puts the game-over screen and the revival offer away whenever the game screen is
// entered, so a new game never starts under the last game's panels.
#pragma once
#include "platform/core/component.h"

namespace engine {
class Animator;
}

namespace scene {

class BoardPanels : public engine::Component {
 public:
  engine::Animator* gameOver = nullptr;  ///< the final game-over screen's animator
  engine::Animator* offer = nullptr;     ///< the revival offer's animator (its own object is the panel)

  void OnEnable() override;
};

}  // namespace scene
