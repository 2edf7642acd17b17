// The authored look and timing of the board: brick and pickup sizes, clip lengths, template names
// and ids. One place, so balancing the art touches nothing else.
#pragma once
#include "game/art/sprite_names.h"
#include "game/scene/layout.h"
#include "game/shared/cell_codes.h"

namespace board_tuning {

// ---- geometry (canvas units) ---------------------------------------------------------------------
/// Row pitch and column pitch: one cell.
inline constexpr float kCellPitch = layout::kCellSize;
/// A brick fills its cell but for a thin gap. It is far thicker than a ball's travel in one step.
inline constexpr float kBrickSize = 156;
inline constexpr float kBrickCorner = 18;
inline constexpr float kLifeFontSize = 60;
inline constexpr float kTriangleLifeFontSize = 46;
/// The number on a brick shrinks (never grows) until its digits lie this far inside the brick's
/// edges: six digits still fit a square, four keep a readable size on a triangle.
inline constexpr float kLifeInset = 14;
inline constexpr float kTriangleLifeInset = 9;
/// Pickup trigger radius and picture size.
inline constexpr float kPickupRadius = 42;
inline constexpr float kPickupSize = 72;

// ---- clips (game seconds unless said otherwise) --------------------------------------------------------
/// "Grid to Down": the board slides down one row.
inline constexpr float kGridDownLength = 0.25f;
/// Break effects: the burst of a broken brick (its object is destroyed after 1 s anyway).
inline constexpr float kBreakLength = 0.45f;
inline constexpr float kBreakScale = 1.35f;
/// The bits a break flings out: how many, their size, and how far (before the burst's scale).
inline constexpr int kBurstBits = 8;
inline constexpr float kBurstBitSize = 30;
inline constexpr float kBurstReach = 120;
/// A hit: its length, the squash it starts from, and the flash's starting opacity.
inline constexpr float kHitLength = 0.14f;
inline constexpr float kHitSquash = 0.9f;
inline constexpr float kHitFlash = 0.55f;
/// "+1" over a taken pickup: its length, rise and size.
inline constexpr float kPopLength = 0.7f;
inline constexpr float kPopRise = 110;
inline constexpr float kPopFontSize = 56;
/// Revival offer: the slide-in, one countdown step, the slide-out.
inline constexpr float kAdInLength = 0.5f;
inline constexpr float kCountdownStep = 1.0f;
/// The countdown ring: its size, and the segments it drains by.
inline constexpr float kRingSize = 260;
inline constexpr int kRingSegments = 36;
inline constexpr float kRingSegmentWidth = 12;
inline constexpr float kAdOutLength = 0.3f;
/// Final game-over screen: fade-in, and when its controls appear. The controls come after the
/// lost game's saved record has been erased (1 s), so no control can leave with it still stored.
inline constexpr float kGameOverFade = 0.4f;
/// Its texts come in once the offer's card has gone (the dark overlay stays up between them).
inline constexpr float kGameOverTextsAt = kAdOutLength;
/// The dark overlay behind the offer and the game-over screen: clear to dark and back.
inline constexpr float kOverlayDimFade = 0.25f;
inline constexpr float kGameOverCountUpAt = 0.4f;
inline constexpr float kGameOverControlsAt = 1.3f;
/// Crown pop and best-level display slide.
inline constexpr float kCrownPop = 0.6f;
inline constexpr float kHighscoreOut = 0.4f;
inline constexpr float kHighscoreOutRise = 60;
/// The bottom line's pulse when a row reaches it: one beat, and how thick it swells.
inline constexpr float kLosePulse = 0.3f;
inline constexpr float kLosePulseSwell = 4.f;
/// Pickup pulse period.
inline constexpr float kPickupPulse = 1.0f;

// ---- templates ---------------------------------------------------------------------------------------
inline constexpr const char* kRowTemplate = "Row";
inline constexpr const char* kEmptyTemplate = "EmptyCell";
inline constexpr const char* kNewBallTemplate = "NewBallCell";
inline constexpr const char* kCoinTemplate = "CoinCell";
/// Brick cells by code 0..4: the square and the four triangles (right angle bottom-left,
/// bottom-right, top-right, top-left, turned by 0, 90, 180, 270 degrees).
inline constexpr const char* kBrickTemplates[kBrickCodes] = {"BrickCell0", "BrickCell1", "BrickCell2", "BrickCell3",
                                                             "BrickCell4"};
inline constexpr const char* kBreakSquareTemplate = "BreakSquare";
inline constexpr const char* kBreakTriangleTemplate = "BreakTriangle";
inline constexpr const char* kBallPopTemplate = "BallTakenPop";
inline constexpr const char* kCoinPopTemplate = "CoinTakenPop";
/// Stable template ids (the ball templates use 1000 and up).
inline constexpr int kFirstTemplateId = 5000;

// ---- sprites -------------------------------------------------------------------------------------------
inline constexpr const char* kTriangleSprite = sprites::kBrickTriangleBL;
inline constexpr const char* kNewBallSprite = sprites::kPickupBall;
inline constexpr const char* kCoinSprite = sprites::kCoin;
inline constexpr const char* kCrownSprite = sprites::kCrown;

}  // namespace board_tuning
