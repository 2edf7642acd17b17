#include "game/collection/tier_four_unlock.h"

#include "game/collection/select_item.h"
#include "platform/core/object.h"

void TierFourUnlock::Start() {
  Invoke(
      "Unblock", [this] { Unblock(); }, kUnblockDelay);
}

void TierFourUnlock::Unblock() {
  // Every picture of the area, so a catalogue with more tier-4 kinds shows them all.
  for (engine::Object* o : SpriteUnBlocked)
    if (o) o->SetActive(true);
  for (engine::Object* o : SpriteBlocked)
    if (o) o->SetActive(false);
  if (!selectItem) return;
  for (TypeBallRef& e : selectItem->inventory.prefab_Tier4)
    if (e) e->levelChoosed = 1;
  selectItem->SaveInventory();
  selectItem->LoadInventory();
}
