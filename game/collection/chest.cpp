/*
 * Takes a chest from the button press to a selected ball. PurchaseChest uses up a stored chest,
 * and OppenChest draws a tier and hands it to SelectItem. SetImageInChest frames the won kind and
 * leaves its tier and skin in two fields, which the clip's event turns into a selection and then
 * clears. Clip events that need the chest reach it through Chest::instance and do nothing without
 * it. antiBuy2Times closes the button at the first press, until an event or a panel being enabled
 * releases it.
 */
#include "game/collection/chest.h"

#include <string>

#include "game/board/high_score.h"
#include "game/board/level_manager.h"
#include "game/collection/chest_draw.h"
#include "game/collection/manager_si.h"
#include "game/collection/select_item.h"
#include "game/collection/store.h"
#include "game/collection/stored_counts.h"
#include "game/persistence/player_saves.h"
#include "game/shooting/ball.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

Chest* Chest::instance = nullptr;

namespace {

void Show(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

std::string Percent(int v) { return std::to_string(v) + "%"; }

template <class T>
void RemoveBehaviour(engine::Object& o) {
  if (T* c = o.GetComponent<T>()) {
    // Disabled first, so the behaviour is already off however late the destroy takes effect.
    c->SetEnabled(false);
    o.scene().Destroy(c);
  }
}

}  // namespace

void Chest::Awake() {
  engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest);
  // The three odds add up to 100: with percentage_2 at 15 and percentage_3 at 5 the texts read
  // 85%, 10% and 5%.
  Show(percentageTier1, Percent(100 - percentage_2));
  Show(percentageTier2, Percent(percentage_2 - percentage_3));
  Show(percentageTier3, Percent(percentage_3));
}

void Chest::OnDestroy() { engine::UnregisterInstance(instance, this); }

void Chest::PurchaseChest() {
  // The flag is set on both paths below, so a press during the buy prompt is ignored just like one
  // during an opening.
  if (antiBuy2Times) return;
  antiBuy2Times = true;
  if (stored_counts::Chests() <= 0) {
    if (buyScreen) buyScreen->Play("Buy Chest In");
  } else {
    // The chest is used up before the draw is saved: a crash in between loses the chest, never
    // gives a second draw from it.
    PlayerSaves::SetInt("Chests", stored_counts::Chests() - 1);
    OppenChest();
  }
  if (Store* s = Store::instance) {
    // Counted again after the opening, so the labels show what is stored now and not the number
    // before the press.
    const int chests = stored_counts::Chests();
    Show(s->coinsInShop, std::to_string(stored_counts::Coins()));
    Show(s->chests, "X" + std::to_string(chests));
    Show(s->chestsInShop, "X" + std::to_string(chests));
  }
}

void Chest::OppenChest() {
  if (chest) chest->Play("Open Chest");
  // An injected drawOdds replaces the random number only; the tier is still worked out from the
  // current percentages.
  const int a = drawOdds ? drawOdds() : chest_draw::DrawOdds();
  const int tier = chest_draw::TierOf(a, percentage_3, percentage_2);
  if (ENGINE_CHECK(SelectItem::instance != nullptr, "a chest without the selection screen"))
    SelectItem::instance->SelectRandomItem(tier);
}

void Chest::CoinReward(int amount) {
  // The sum stops at the top of int, so a large total cannot wrap round to a negative one.
  PlayerSaves::SetInt("Coins", chest_draw::SaturatingAdd(stored_counts::Coins(), amount));
  if (Store::instance) Show(Store::instance->coinsRewarded, std::to_string(amount));
}

void Chest::SetImageInChest(int tier, int skin) {
  ThemeConfiguration* theme = ThemeConfiguration::Instance;
  if (theme) theme->OnlyThemeOppenChest(tier, skin);
  if (topBallChest) {
    // The previous picture goes before the new one is added, which keeps one ball in the frame. If
    // the kind or its prefab is missing, the frame stays empty.
    if (topBallChest->childCount() > 0) scene().Destroy(topBallChest->GetChild(0));
    const TypeBallRef entry = ManagerSI::GetBall(tier, skin);
    if (entry && entry->prefab_Lv1) {
      engine::Object* copy = scene().Instantiate(*entry->prefab_Lv1, topBallChest, {0, 0, 0});
      copy->SetLocalPosition({0, 0, 0});
      // A picture in a frame, not a ball in play.
      RemoveBehaviour<Ball>(*copy);
      RemoveBehaviour<engine::Collider2D>(*copy);
      RemoveBehaviour<engine::Rigidbody2D>(*copy);
    }
  }
  if (borda && theme) borda->color = theme->actualColorAfterOppenedChest;
  // Stored for __AfterAnimationOppenChest, which runs after this call has returned and has no
  // other source for the draw.
  tierToAnimation = tier;
  skinToAnimation = skin;
}

// ---- the clips' events ------------------------------------------------------------------------

void AnimationEvents::__AfterAnimationOppenChest() {
  Chest* c = Chest::instance;
  SelectItem* si = SelectItem::instance;
  if (!ENGINE_CHECK(c && si, "the opening clip without the chest or the selection screen")) return;
  // Tier and skin travel as one string, so tier 2 with skin 7 is passed as "2,7". It must be built
  // before the two fields are cleared below.
  si->SetStringClickSetBall(std::to_string(c->tierToAnimation) + "," + std::to_string(c->skinToAnimation));
  if (ThemeConfiguration::Instance) ThemeConfiguration::Instance->SetColorStore();
  c->tierToAnimation = 0;
  c->skinToAnimation = 0;
}

void AnimationEvents::__AfterAnimationFinishChest() {
  Chest* c = Chest::instance;
  if (!c) return;
  if (c->ad_BTn) c->ad_BTn->SetActive(false);
  if (c->chest_Btn) c->chest_Btn->SetActive(true);
  if (c->circleBallDemo) c->circleBallDemo->SetActive(true);
  if (c->circleOppenChest) c->circleOppenChest->SetActive(false);
}

void AnimationEvents::__Buy2Times() {
  if (Chest::instance) Chest::instance->antiBuy2Times = false;
}

void AnimationEvents::DelayShowCoins() {
  if (SelectItem::instance) SelectItem::instance->showCoinsAfeter = true;
}

void AnimationEvents::ShowTheEvolution() {
  SelectItem* si = SelectItem::instance;
  if (!si) return;
  si->SetImageBallInBtn();
  si->SetImageInTopBall(si->prefabSelected.get());
}

void AnimationEvents::NumberAnimation() {
  if (HighScore::instance && LevelManager::Instance) HighScore::instance->ShowHighScore(LevelManager::Instance->Level);
}

// A second way out of the lock, for when the clip's own release event does not run.
void AntiBuOppenChest::OnEnable() {
  if (Chest::instance) Chest::instance->antiBuy2Times = false;
}
