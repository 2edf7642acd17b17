/*
 * Looks up a ball kind and answers null for a tier or index outside the catalogue.
 */
#include "game/shared/ball_kinds.h"

namespace catalogue {

// Tiers count from 1 and the array from 0: tier 1 reads tiers[0].
const BallKind* BallCatalogue::Find(int tier, int index) const {
  if (tier < 1 || tier > kTierCount || index < 0) return nullptr;
  const auto& list = tiers[static_cast<std::size_t>(tier - 1)];
  return static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace catalogue
