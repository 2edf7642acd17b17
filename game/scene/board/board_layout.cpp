#include "game/scene/board/board_layout.h"

#include "platform/core/bits.h"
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
  // The stamps after the writes: the layout's own changes are no reason to lay out again.
  const engine::Object& board = gameObject();
  rowsStamp_ = board.childrenStamp();
  cellStamps_.clear();
  for (const auto& row : board.children()) cellStamps_.push_back(row->childrenStamp());
  laidRowPitch_ = rowPitch;
  laidColumnPitch_ = columnPitch;
  laidColumns_ = columns;
}

bool BoardLayout::Unchanged() const {
  const engine::Object& board = gameObject();
  // A pose owed below would be paid by the writes; the layout then puts its own over it.
  if (board.owedBelow() != 0 || board.childrenStamp() != rowsStamp_) return false;
  if (!engine::SameBits(rowPitch, laidRowPitch_) || !engine::SameBits(columnPitch, laidColumnPitch_) || columns != laidColumns_)
    return false;
  const auto& rows = board.children();
  if (rows.size() != cellStamps_.size()) return false;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r]->childrenStamp() != cellStamps_[r]) return false;
  return true;
}

void BoardLayout::ApplyIfChanged() {
  if (!Unchanged()) Apply();
}

}  // namespace scene
