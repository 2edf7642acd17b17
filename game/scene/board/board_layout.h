// BoardLayout: stacks the rows of the board from the top (the first child shows at the top) and
// lays each row's six cells out left to right, as the row generator expects.
#pragma once
#include <cstdint>
#include <vector>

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
  void FixedUpdate() override { ApplyIfChanged(); }
  void LateUpdate() override { ApplyIfChanged(); }

 private:
  /// Apply, unless no row or cell was added, removed, reordered or moved since the last one.
  void ApplyIfChanged();
  bool Unchanged() const;

  // What the last Apply left: the board's children stamp, each row's, and the pitches it used.
  std::uint64_t rowsStamp_ = 0;
  std::vector<std::uint64_t> cellStamps_;
  float laidRowPitch_ = 0, laidColumnPitch_ = 0;
  int laidColumns_ = -1;
};

}  // namespace scene
