/*
 * Links ball records to their skin templates through the kind's ID, since the stored text carries
 * no skins. Loading puts the selected ball's ID in tiers.prefabSelectedID, then calls
 * FindAddSelectedID, and GetPrefabWithID fills the lists; saving clears them all. Without a live
 * SelectItem these passes do nothing.
 */
#include "game/collection/master_prefabs.h"

#include "game/collection/select_item.h"

const std::vector<Prefabs>* Tiers::TierList(int tier) const {
  switch (tier) {
    case 1: return &Tier1;
    case 2: return &Tier2;
    case 3: return &Tier3;
    case 4: return &Tier4;
    default: return nullptr;
  }
}

namespace {
Inventory* LiveInventory() { return SelectItem::instance ? &SelectItem::instance->inventory : nullptr; }
}  // namespace

void MasterPrefabs::DeleteAllPrefabs() {
  Inventory* inv = LiveInventory();
  if (!inv) return;
  for (int t = 1; t <= 4; ++t)
    for (TypeBallRef& e : *inv->TierList(t)) {
      if (!e) continue;
      e->prefab_Lv1 = nullptr;
      e->prefab_Lv2 = nullptr;
    }
  // The selected record can be an object of its own that is in none of the lists, so it is cleared
  // separately.
  if (inv->prefabSelected) {
    inv->prefabSelected->prefab_Lv1 = nullptr;
    inv->prefabSelected->prefab_Lv2 = nullptr;
  }
}

void MasterPrefabs::GetPrefabWithID() {
  Inventory* inv = LiveInventory();
  if (!inv) return;
  FindInAllPrefabs(inv->prefab_Tier1, 1);
  FindInAllPrefabs(inv->prefab_Tier2, 2);
  FindInAllPrefabs(inv->prefab_Tier3, 3);
  FindInAllPrefabs(inv->prefab_Tier4, 4);
}

void MasterPrefabs::FindInAllPrefabs(TypeBallList& type, int tier) {
  const std::vector<Prefabs>* catalogue = tiers.TierList(tier);
  if (!catalogue) return;
  for (TypeBallRef& e : type) {
    if (!e) continue;
    // An entry whose ID has no match keeps the skins it had, which are null after
    // DeleteAllPrefabs.
    for (const Prefabs& p : *catalogue)
      if (p.ID == e->ID) {
        e->prefab_Lv1 = p.Level_1;
        e->prefab_Lv2 = p.Level_2;
      }
  }
}

void MasterPrefabs::FindAddSelectedID() {
  Inventory* inv = LiveInventory();
  if (!inv || !inv->prefabSelected) return;
  // The record does not say its tier, so every tier is searched; the early return makes the lowest
  // tier win.
  for (int t = 1; t <= 4; ++t)
    for (const Prefabs& p : *tiers.TierList(t))
      if (p.ID == tiers.prefabSelectedID) {
        inv->prefabSelected->prefab_Lv1 = p.Level_1;
        inv->prefabSelected->prefab_Lv2 = p.Level_2;
        return;
      }
}
