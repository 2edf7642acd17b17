// The authored look and timing of the board: brick and pickup sizes, clip lengths, template names
// and ids. One place, so balancing the art touches nothing else.
#pragma once
#include "game/art/art_tuning.h"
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
/// A brick's picture: the tile at its size, and round it the margin for the drop shadow and the
/// hit glow.
inline constexpr float kBrickPictureSize = kBrickSize / art_tuning::kBrickTileShare;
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
/// The shards a break flings out: how many, their mean size, how far out and how far down they
/// go, and how long until they have faded. They fly past the cell (a cell is 170).
inline constexpr int kShards = 10;
inline constexpr float kShardSize = 38;
inline constexpr float kShardReach = 190;
inline constexpr float kShardDrop = 70;
inline constexpr float kShardLength = 0.6f;
/// Several bricks breaking at once shake the picture: how many, within what time, for how long
/// and how far (world units; a cell is 1.7).
inline constexpr int kShakeBreaks = 3;
inline constexpr float kShakeWindow = 0.12f;
inline constexpr float kShakeLength = 0.3f;
inline constexpr float kShakeAmplitude = 0.1f;
/// A new row's pictures pop in as the board slides.
inline constexpr float kPopInLength = kGridDownLength + 0.1f;
/// The level number swells when it changes.
inline constexpr float kLevelBumpLength = 0.35f;
inline constexpr float kLevelBumpPeak = 1.35f;
/// A hit: its length, the squash it starts from, and the flash's starting opacity.
inline constexpr float kHitLength = 0.14f;
inline constexpr float kHitSquash = 0.9f;
inline constexpr float kHitSpring = 1.06f;
inline constexpr float kHitFlash = 1.0f;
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
inline constexpr const char* kSquareFlashSprite = sprites::kBrickSquareFlash;
inline constexpr const char* kTriangleFlashSprite = sprites::kBrickTriangleFlash;
inline constexpr const char* kShardSprite = sprites::kShard;
/// Where a taken ball's "+1" flies: the ball count under the floor line.
inline constexpr const char* kBallCounterPath = "GameScreen/BallCountRow/TextBallCount";
inline constexpr const char* kCoinCounterPath = "GameScreen/CoinCount/Icon";
inline constexpr const char* kNewBallSprite = sprites::kPickupBall;
inline constexpr const char* kCoinSprite = sprites::kCoin;
inline constexpr const char* kCrownSprite = sprites::kCrown;

}  // namespace board_tuning
