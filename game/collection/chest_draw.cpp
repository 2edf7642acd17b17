/*
 * Holds the arithmetic of a chest: the odds number, the tier it falls in, the kind within that
 * tier and the coins for a duplicate. It keeps no state, and random ranges exclude their upper
 * end.
 */
#include "game/collection/chest_draw.h"

#include <climits>
#include <vector>

#include "platform/core/check.h"
#include "platform/core/random.h"

namespace chest_draw {

namespace {
constexpr const char* kDefaultId = "def";
}

int DrawOdds() { return engine::Random::Range(1, 100); }

int TierOf(int a, int percentage_3, int percentage_2) {
  // With 5 and 15, draws 1 to 5 give tier 3, 6 to 15 tier 2 and 16 to 99 tier 1.
  if (a <= percentage_3) return 3;
  if (a > percentage_2) return 1;
  return 2;
}

int DrawIndex(const TypeBallList& list, int tier) {
  const int n = static_cast<int>(list.size());
  if (!ENGINE_CHECK(n > 0, "chest draw from an empty tier")) return -1;
  if (tier != 1) return engine::Random::Range(0, n);
  std::vector<int> missing;
  bool anyButDefault = false;
  for (int i = 0; i < n; ++i) {
    const TypeBall* e = list[static_cast<std::size_t>(i)].get();
    if (!e || e->ID == kDefaultId) continue;
    anyButDefault = true;
    if (e->levelChoosed <= 0) missing.push_back(i);
  }
  // Tier 1 gives kinds still at level 0 or below first; repeats start once none is left.
  if (!missing.empty()) return missing[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(missing.size())))];
  // The redraw below would never end on a list of default balls only.
  if (!ENGINE_CHECK(anyButDefault, "tier 1 holds no kind a chest may give")) return -1;
  for (;;) {
    const int i = engine::Random::Range(0, n);
    const TypeBall* e = list[static_cast<std::size_t>(i)].get();
    if (e && e->ID != kDefaultId) return i;
  }
}

bool IsCopy(const TypeBall& entry, int amountItemNecessary) { return !entry.license && entry.amount < amountItemNecessary; }

PayoutRange Payout(int tier, int price) {
  switch (tier) {
    // At price 100, tier 1 pays 85 to 89, tier 2 pays 95 to 104 and the default case 189 to 199.
    case 1: return {price - 15, price - 10};
    case 2: return {price - 5, price + 5};
    default: return {2 * price - 11, 2 * price};
  }
}

int DrawPayout(int tier, int price) {
  const PayoutRange r = Payout(tier, price);
  return engine::Random::Range(r.from, r.upTo);
}

int SaturatingAdd(int a, int b) {
  // Widened before adding, since int overflow is undefined and could not be tested afterwards.
  const long long s = static_cast<long long>(a) + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}

}  // namespace chest_draw
