#include "game/scene/board/board_layout.h"

#include "platform/core/object.h"

namespace scene {

void BoardLayout::Apply() {
  const float left = -columnPitch * static_cast<float>(columns) * 0.5f;
  int slot = 0;
  for (const auto& row : gameObject().children()) {
    // A row on its way out keeps its place: rows leave from the bottom, nothing above moves.
    const float y = -(static_cast<float>(slot) + 0.5f) * rowPitch;
    ++slot;
    row->SetLocalPosition({0, y, 0});
    int column = 0;
    for (const auto& cell : row->children()) {
      cell->SetLocalPosition({left + (static_cast<float>(column) + 0.5f) * columnPitch, 0, 0});
      ++column;
    }
  }
}

}  // namespace scene
