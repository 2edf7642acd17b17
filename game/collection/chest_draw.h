// What a chest gives: the tier by the odds, the kind of that tier, and the coins of a duplicate.
// Every draw goes through the game's shared generator, so a seed opens the same chests. The
// chest and the simulator's economy report both use these, so the report stays exact.
#pragma once
#include "game/collection/inventory.h"

namespace chest_draw {

/// The odds number a chest draws: 1 .. 99, each equally likely.
int DrawOdds();
/// Tier of odds number `a`: 3 up to `percentage_3`, 1 above `percentage_2`, 2 between.
int TierOf(int a, int percentage_3, int percentage_2);

/// Index into `list` (the inventory list of `tier`): any entry for tiers 2 and 3; for tier 1 a
/// kind not owned yet when there is one, otherwise any kind but the default ball ("def").
/// -1 for an empty list, or a tier-1 list holding nothing but the default ball.
int DrawIndex(const TypeBallList& list, int tier);

/// A drawn kind still collecting copies gets one more; any other draw is a duplicate.
bool IsCopy(const TypeBall& entry, int amountItemNecessary);

/// The coins a duplicate of `tier` may pay with single-chest price `price`: from `from` up to,
/// not including, `upTo`.
struct PayoutRange {
  int from = 0;
  int upTo = 0;
};
PayoutRange Payout(int tier, int price);
int DrawPayout(int tier, int price);

/// a + b without overflow: stored counts may hold anything a cloud copy or an old version wrote.
int SaturatingAdd(int a, int b);

}  // namespace chest_draw
