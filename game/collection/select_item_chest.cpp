// The selection screen's part in opening chests (the drawn kind and a duplicate's coins) and in
// evolving the chosen kind.
#include "game/collection/animation_code.h"
#include "game/collection/chest.h"
#include "game/collection/chest_draw.h"
#include "game/collection/evolve.h"
#include "game/collection/manager_si.h"
#include "game/collection/select_item.h"
#include "game/collection/store.h"
#include "game/collection/stored_counts.h"
#include "game/shooting/ball.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr float kCoinsWaitStep = 0.1f;

void PlayOn(engine::Object* o, const char* state) {
  if (o)
    if (auto* a = o->GetComponent<engine::Animator>()) a->Play(state);
}

// A copy of a ball template that is only a picture.
void PlacePicture(engine::Scene& scene, const engine::Template* skin, engine::Object* holder) {
  if (!skin || !holder) return;
  engine::Object* copy = scene.Instantiate(*skin, holder, holder->position());
  for (engine::Component* c : std::initializer_list<engine::Component*>{
           copy->GetComponent<Ball>(), copy->GetComponent<engine::Collider2D>(), copy->GetComponent<engine::Rigidbody2D>()})
    if (c) {
      c->SetEnabled(false);
      scene.Destroy(c);
    }
}

void RemoveFirstChild(engine::Scene& scene, engine::Object* holder) {
  if (holder && holder->childCount() > 0) scene.Destroy(holder->GetChild(0));
}

}  // namespace

void SelectItem::SelectRandomItem(int tier) {
  LoadInventory();
  TypeBallList* list = inventory.TierList(tier);
  if (!ENGINE_CHECK(list != nullptr && tier >= 1 && tier <= 3, "chests give tiers 1 to 3 only")) return;
  const int index = chest_draw::DrawIndex(*list, tier);
  if (index < 0) return;
  const TypeBallRef entry = (*list)[static_cast<std::size_t>(index)];
  Chest* chest = Chest::instance;
  if (chest_draw::IsCopy(*entry, amountItemNecessary)) {
    entry->amount += 1;
    entry->levelChoosed = 1;
  } else {
    Store* store = Store::instance;
    if (chest) PlayOn(chest->circleOppenChest, "Open Chest Repeated");
    if (store && store->coin_Player) PlayOn(store->coin_Player->gameObject().parent(), "Coin_Erned");
    const int payout = chest_draw::DrawPayout(tier, store ? store->priceChest_v : 0);
    const int old = stored_counts::Coins();
    // A mark left over from an opening whose count had already started must not start this one
    // before its coins are paid.
    showCoinsAfeter = false;
    StartCoroutine(ShowCoinsRewardedAfterDuplicateBalls(old));
    Chest::CoinReward(payout);
  }
  // Saved before any clip runs: closing the game mid-opening keeps the copy or the coins.
  SaveInventory();
  SetImageBallInBtn();
  if (chest) chest->SetImageInChest(tier, index);
}

engine::Task SelectItem::ShowCoinsRewardedAfterDuplicateBalls(int old) {
  while (!showCoinsAfeter && Chest::instance && Chest::instance->antiBuy2Times) co_await engine::Wait(kCoinsWaitStep);
  if (Store* store = Store::instance) AnimationCode::Attach(gameObject(), old, stored_counts::Coins(), "", store->coin_Player);
  showCoinsAfeter = false;
}

void SelectItem::CraftBallLevel2() {
  const TypeBallRef entry = ManagerSI::GetBall(inventory.tier, inventory.skin);
  if (!ENGINE_CHECK(entry != nullptr, "evolving with no kind chosen")) return;
  // Only the chosen kind, in play, with its copies: not a tier-4 kind, nor the kind the ring
  // stayed on after the default ball was taken.
  const bool inPlay = prefabSelected && prefabSelected->ID == entry->ID;
  if (inventory.tier == 4 || entry->amount < amountItemNecessary || !inPlay) {
    if (Craft_Btn) Craft_Btn->SetActive(false);
    return;
  }
  ThemeConfiguration* theme = ThemeConfiguration::Instance;
  if (theme) theme->SetColorStore();
  entry->amount = 0;
  entry->license = true;
  entry->levelChoosed = 2;
  PlacePicture(scene(), entry->prefab_Lv1, objEvolve1);
  PlacePicture(scene(), entry->prefab_Lv2, objEvolve2);
  // The pictures of the evolving before; the new copies come after them.
  RemoveFirstChild(scene(), objEvolve1);
  RemoveFirstChild(scene(), objEvolve2);
  if (borda && theme) borda->color = theme->actualColor;
  if (CraftObject) CraftObject->Play("Evolve Panel In");
  SetNewPrefabInGame();
  if (Evolve::instance) Evolve::instance->InteractCraftButton(inventory.tier, inventory.skin);
  SetImageBallInBtn();
  prefabSelected = entry;
  SaveInventory();
  // The level-2 skin is in use: its arrow (back to level 1) shows now, not at the next press.
  ArrowBtn(true);
}
