// The bounds of every stored number the game reads back, each with its reason. A value outside
// them is one no game can reach, even when its tag matches (the preference tool tags what it
// writes): the saved game holding it is malformed and a new game starts, the checkpoint falls back
// to level 1, and counts saturate instead of wrapping. No stored number sizes an allocation
// without passing these first.
//
// The inventory record and the cloud document get their bounds here when they arrive.
#pragma once
#include <algorithm>
#include <climits>

#include "game/shared/playfield.h"

namespace stored_bounds {

// ---- levels -------------------------------------------------------------------------------------
/// A game starts at the checkpoint, level 1 by default, and its level only rises.
inline constexpr int kMinLevel = 1;
/// Each level is one turn, and a turn streams every ball (about one more per level) at 0.065 s
/// each: level 10,000 is days of play nobody plays. The level stops rising here, so the game never
/// stores a level it would refuse, and twice it (a brick's life) stays far inside 32 bits.
inline constexpr int kMaxLevel = 10000;

// ---- the saved game -----------------------------------------------------------------------------
/// The main ball is always there.
inline constexpr int kMinBalls = 1;
/// A game starts with as many balls as its level and takes one extra-ball pickup per row, so it
/// never holds more than its level plus one. Each ball is an object with a body: this also caps
/// what a continued game allocates.
inline constexpr int kMaxBalls = kMaxLevel + 1;
// The rows are not bounded here: each is written out in the record, so the text read bounds
// them, and the board's removal bound is tried on far longer records than a game writes.
/// A live brick has life left (it breaks at 0); a new one gets the level or twice the level.
inline constexpr int kMinBrickLife = 1;
inline constexpr int kMaxBrickLife = 2 * kMaxLevel;
/// The launch point is where a ball landed: its x between the side walls (ball parent units),
/// its y on the floor line, where every landed ball is put. Outside, balls never come back.
inline constexpr float kMaxLaunchX = playfield::kWidth / 2;
inline constexpr float kLaunchY = 0.f;
/// The aim of a shot in flight is (0, 0) or a unit vector rising at least kMinAimY (the raise of
/// a flat aim lengthens it by at most 0.5 %). A shorter aim fires balls too slow to come back.
inline constexpr float kMinAimY = playfield::kMinAimY;
inline constexpr float kAimLengthTolerance = 0.01f;

// ---- the checkpoint -----------------------------------------------------------------------------
/// The level a new game starts at: a level the game reached, so kMinLevel..kMaxLevel. It also
/// sizes the new game's balls (one per level).
inline constexpr int kMinCheckPoint = kMinLevel;
inline constexpr int kMaxCheckPoint = kMaxLevel;

// ---- counts -------------------------------------------------------------------------------------
/// Coins are never spent below zero, and additions stop at the largest 32-bit count instead of
/// wrapping to a negative one.
inline constexpr int kMinCoins = 0;
inline constexpr int kMaxCoins = INT_MAX;
/// Chests are bought and then opened one at a time, never below zero; additions saturate like
/// coins.
inline constexpr int kMinChests = 0;
inline constexpr int kMaxChests = INT_MAX;
/// The best level is a level a game reached (0 before the first game): no more than kMaxLevel.
inline constexpr int kMinHighScore = 0;
inline constexpr int kMaxHighScore = kMaxLevel;

/// A guarded integer the game shows as it is read: outside its bounds it is treated as damage
/// when read (one error line naming the key; the entry is reset, so the caller's default
/// shows), whoever wrote it: the preference tool, an old version or a cloud download.
struct IntBounds {
  const char* key;
  int min, max;
};
inline constexpr IntBounds kIntBounds[] = {
    {"Coins", kMinCoins, kMaxCoins}, {"Chests", kMinChests, kMaxChests}, {"HighScore", kMinHighScore, kMaxHighScore}};

/// `count` (clamped to min..max) plus `add`, stopping at the bounds instead of wrapping.
constexpr int SaturatingAdd(int count, int add, int min, int max) {
  const long long sum = static_cast<long long>(std::clamp(count, min, max)) + add;
  return static_cast<int>(std::clamp<long long>(sum, min, max));
}

}  // namespace stored_bounds
