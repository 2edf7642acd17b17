/*
 * Maps tier numbers 1 to 4 to the record's own lists, so callers edit them in place, and makes
 * detached ball records.
 */
#include "game/collection/inventory.h"

TypeBallList* Inventory::TierList(int t) {
  switch (t) {
    case 1: return &prefab_Tier1;
    case 2: return &prefab_Tier2;
    case 3: return &prefab_Tier3;
    case 4: return &prefab_Tier4;
    default: return nullptr;
  }
}

const TypeBallList* Inventory::TierList(int t) const { return const_cast<Inventory*>(this)->TierList(t); }

TypeBallRef CopyOf(const TypeBall& entry) { return std::make_shared<TypeBall>(entry); }
