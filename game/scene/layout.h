// Where things sit on the portrait reference layout. Canvas units: 1080 x 1920, origin at the
// centre of the screen, y up; world units are canvas units / 100. Every screen (menu, game,
// store) is laid out in these units, and the board reads the playfield numbers from here.
#pragma once
#include "game/shared/playfield.h"

namespace layout {

// ---- the screen -------------------------------------------------------------------------------
inline constexpr float kScreenWidth = 1080;   ///< canvas units
inline constexpr float kScreenHeight = 1920;  ///< canvas units
inline constexpr float kScreenLeft = -kScreenWidth / 2;
inline constexpr float kScreenRight = kScreenWidth / 2;
inline constexpr float kScreenTop = kScreenHeight / 2;
inline constexpr float kScreenBottom = -kScreenHeight / 2;

// ---- physics layers and the aim ray -------------------------------------------------------------
/// Walls, ceiling, bricks and menu buttons: what the aim ray hits.
inline constexpr int kLayerWorld = 0;
/// Game balls and the menu ball; the layer ignores itself, so balls pass through each other.
inline constexpr int kLayerBall = 8;
/// Floor trigger, pickups: triggers the aim ray never sees (rays skip triggers anyway).
inline constexpr int kLayerTrigger = 9;
/// The launcher's `layer` mask.
inline constexpr int kAimMask = 1 << kLayerWorld;

// ---- game screen: HUD and playfield -------------------------------------------------------------
/// Top bar with the pause control, the level, the best level and the crown.
inline constexpr float kHudHeight = 180;
inline constexpr float kHudCenterY = kScreenTop - kHudHeight / 2;

/// Board: six columns of square cells between the side walls.
inline constexpr int kColumns = playfield::kColumns;
inline constexpr float kCellSize = playfield::kCellSize;     ///< canvas units, one cell
inline constexpr float kPlayfieldWidth = playfield::kWidth;  ///< 1020, inside the walls
inline constexpr float kPlayfieldLeft = -kPlayfieldWidth / 2;
inline constexpr float kPlayfieldRight = kPlayfieldWidth / 2;
/// Top edge of the playfield (the ceiling's lower face) and of the topmost row slot.
inline constexpr float kBoardTop = kScreenTop - kHudHeight;  ///< 780
/// The floor line: balls rest on it, the ball parent's y = 0 is here.
inline constexpr float kFloorY = -760;
inline constexpr float kPlayfieldHeight = kBoardTop - kFloorY;  ///< 1540
inline constexpr float kPlayfieldCenterY = (kBoardTop + kFloorY) / 2;
/// Row slots from the top: slot 0 is the newest row after the board has slid down.
inline constexpr int kRowSlots = 9;
/// Eight rows left after a turn lose the game; the bottom line sits under the eighth slot.
inline constexpr int kLoseRows = 8;
inline constexpr float kLoseLineY = kBoardTop - kLoseRows * kCellSize;  ///< -580

/// Centre of a row slot (0 = top) and of a column (0 = left), canvas units.
constexpr float RowSlotCenterY(int slot) { return kBoardTop - (static_cast<float>(slot) + 0.5f) * kCellSize; }
constexpr float ColumnCenterX(int column) { return kPlayfieldLeft + (static_cast<float>(column) + 0.5f) * kCellSize; }

/// Frame colliders are much thicker than a ball's travel in one physics step (about 30 canvas
/// units at full speed), so nothing tunnels through them with continuous physics off.
inline constexpr float kWallThickness = 300;
/// The floor trigger's top face lies this far under the floor line, so a ball resting on the line
/// (centre at y = 0, radius below this) never overlaps it and only a falling ball enters it.
inline constexpr float kFloorTriggerGap = 40;
inline constexpr float kFloorTriggerHeight = 300;

/// The ball-count label's box under the floor line: room for "9999x" before the label shrinks.
inline constexpr float kBallCountWidth = 170;
/// The speed-up badge in the top bar, between the pause control and the crown.
inline constexpr float kSpeedUpBadgeX = -285;
inline constexpr float kSpeedUpBadgeWidth = 150;

// ---- menu -------------------------------------------------------------------------------------
/// The menu ball's parent sits here; the menu ball rests at local y = -1011 in it.
inline constexpr float kMenuBallParentY = 160;
inline constexpr float kMenuTop = kScreenTop - 60;  ///< ceiling of the menu's play area
inline constexpr float kMenuFloorY = -880;          ///< floor line of the menu (canvas)

}  // namespace layout
