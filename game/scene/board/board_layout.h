// BoardLayout: stacks the rows of the board from the top (the first child shows at the top) and
// lays each row's six cells out left to right, as the row generator expects.
#pragma once
#include "platform/core/component.h"

namespace scene {

class BoardLayout : public engine::Component {
 public:
  float rowPitch = 170;     ///< canvas units between two rows
  float columnPitch = 170;  ///< canvas units between two cells
  int columns = 6;          ///< cells per row

  /// Puts every row and cell in its place now.
  void Apply();

  // Before the physics step sees the bricks, and before the frame is drawn.
  void FixedUpdate() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

}  // namespace scene
