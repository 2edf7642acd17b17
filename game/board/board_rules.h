// The fixed numbers of the board: lives, rows, the revival, the game-over timings and the
// high-score count-up, in one place. Authored values (cell size, templates, clips) live in
// game/scene/board/.
#pragma once
#include "game/art/sprite_names.h"
#include "platform/core/math.h"

namespace board_rules {
/// One draw in this many gives a new brick double life (the draw of 0 out of [0, 3)).
inline constexpr int kDoubleLifeDraws = 3;
/// Channel value a brick at full life shows, and the top of every colour step.
inline constexpr float kFullChannel = 255.f;
/// A white theme would leave bricks white at every life; they fade toward this grey instead.
inline constexpr engine::Color32 kWhiteThemeBase{128, 128, 128, 255};
/// A restored brick whose life went above its initial life is painted this colour.
inline constexpr engine::Color32 kOverLifeColor{0, 0, 255, 255};
/// Sprite name of the square brick; every other sprite is a triangle.
inline constexpr const char* kSquareSprite = sprites::kBrickSquare;
/// Seconds a break effect lives.
inline constexpr float kBreakEffectLife = 1.f;
/// The state a brick's hit feedback plays on every hit.
inline constexpr const char* kBrickHitState = "Brick Hit";

/// Every level that is a multiple of this gets a coin in its new row.
inline constexpr int kCoinEveryLevels = 5;
/// A new row is recorded in the saved game only while the board holds at most this many rows.
inline constexpr int kMaxRecordedRows = 9;

/// Rows left after a turn from which the game is lost (and pickups at the bottom are taken).
inline constexpr int kLoseRows = 8;
/// A revival removes the lowest rows while the board holds at least this many (five remain).
inline constexpr int kReviveRemoveFromRows = 6;
/// Removal loops over the board stop after this many rows per call.
inline constexpr int kRemovalBound = 1000;

/// Revival offer: the countdown's start, the wait before the panel comes in, the two waits
/// before the per-second checks, and the check period (game seconds).
inline constexpr int kOfferCountdown = 6;
inline constexpr float kOfferPanelDelay = 0.5f;
inline constexpr float kOfferFirstWait = 1.f;
inline constexpr float kOfferSecondWait = 1.f;
inline constexpr float kOfferCheckPeriod = 1.f;

/// Final game over: the wait before the board is cleared, the period of the repeated erase of the
/// saved game, and the wait before the interstitial is asked for (game seconds).
inline constexpr float kAntiSaveDelay = 1.f;
inline constexpr float kAntiSavePeriod = 0.7f;
inline constexpr float kInterstitialDelay = 1.f;

/// High-score count-up: seconds between two shown numbers.
inline constexpr float kCountUpStep = 0.05f;
}  // namespace board_rules
