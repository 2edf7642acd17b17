// Chest's developer keys: evolve a whole tier, force or restore the tier-3 odds, take coins.
#include <string>

#include "game/collection/chest.h"
#include "game/collection/select_item.h"
#include "game/collection/store.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace {

// The values evolving sets, on every kind of the list.
void EvolveAll(TypeBallList& kinds) {
  for (const TypeBallRef& k : kinds) {
    if (!k) continue;
    // With the license set, IsCopy is false for this kind, and a level above 0 takes it off
    // DrawIndex's list of missing tier-1 kinds.
    k->levelChoosed = 2;
    k->license = true;
  }
}

void EvolveTier(SelectItem& si, int tier) {
  // The inventory and the screen keep separate lists, so both are evolved before the buttons are
  // refreshed and the inventory is saved. Any tier other than 1 uses the tier-2 list here.
  TypeBallList* inventoryList = tier == 1 ? &si.inventory.prefab_Tier1 : &si.inventory.prefab_Tier2;
  EvolveAll(*inventoryList);
  if (TypeBallList* screenList = si.AuthoredList(tier)) EvolveAll(*screenList);
  si.SetImageBallInBtn();
  si.SaveInventory();
}

}  // namespace

void Chest::Update() {
  using engine::Input;
  using engine::Key;
  // Five look-ups of the input for keys that almost never went down.
  const Input* in = Input::Current();
  if (!in || !in->anyDown()) return;
  SelectItem* si = SelectItem::instance;
  if (Input::GetDevKeyDown(Key::Num1) && si) EvolveTier(*si, 1);
  if (Input::GetDevKeyDown(Key::Num2) && si) {
    engine::Log::Info(std::to_string(si->inventory.prefab_Tier2.size()) + "  SelectItem.instance.inventory.prefab_Tier2.Count");
    EvolveTier(*si, 2);
  }
  if (Input::GetDevKeyDown(Key::Num3)) percentage_3 = kDeveloperPercentage3;
  if (Input::GetDevKeyDown(Key::Num4)) percentage_3 = kConstructedPercentage3;
  if (Input::GetDevKeyDown(Key::Num5)) {
    CoinReward(kDeveloperCoins);
    if (Store::instance) Store::instance->ConfigStore(true);
  }
}
