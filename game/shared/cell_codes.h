// The cell codes of a row: one 32-bit signed integer per cell. The row generator makes them, the
// saved game stores them unchanged, and the state dump reports them.
#pragma once

/// Cells per row.
inline constexpr int kRowCells = 6;

/// Nothing in the cell: never filled, or its brick broke or its pickup was taken.
inline constexpr int kCellEmpty = -1;
/// The square brick.
inline constexpr int kCellSquare = 0;
/// The triangle bricks, each turned a quarter further than the one before.
inline constexpr int kCellTriangleFirst = 1;
inline constexpr int kCellTriangleLast = 4;
/// Codes 0 up to this one (exclusive) are bricks, one cell template each.
inline constexpr int kBrickCodes = kCellTriangleLast + 1;
/// The extra-ball pickup.
inline constexpr int kCellNewBall = 6;
/// The coin pickup.
inline constexpr int kCellCoin = 7;

/// True for the codes of a brick (0..4).
constexpr bool IsBrickCode(int code) { return code >= kCellSquare && code < kBrickCodes; }
/// True for the codes the game knows: -1, 0..4, 6, 7.
constexpr bool IsKnownCellCode(int code) {
  return code == kCellEmpty || IsBrickCode(code) || code == kCellNewBall || code == kCellCoin;
}
