// LoseLinePulse: the bottom line pulses when a row reaches it, so the loss is felt on the board
// before any panel comes in.
#pragma once
#include <cstddef>

#include "platform/core/component.h"

namespace engine {
class Animator;
}

namespace scene {

class LoseLinePulse : public engine::Component {
 public:
  engine::Animator* pulse = nullptr;  ///< plays "Lose Line Pulse" on the line
  std::size_t rowsToReach = 0;        ///< rows on the board that put one on the line

  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::size_t lastRows_ = 0;
};

}  // namespace scene
