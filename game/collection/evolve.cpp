/*
 * Shows a kind's progress towards evolving as a row of balls lit one by one, and sets the evolve
 * button from the same copy count. InteractCraftButton reads the inventory entry, starts the row
 * and switches the button held by SelectItem, which ButtonManager can replace. The row runs as a
 * coroutine, so it goes on after the call returns.
 */
#include "game/collection/evolve.h"

#include <algorithm>

#include "game/collection/manager_si.h"
#include "game/collection/select_item.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/object.h"
#include "platform/core/single_instance.h"
#include "platform/ui/image.h"

Evolve* Evolve::instance = nullptr;

void Evolve::Awake() { engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest); }

void Evolve::OnDestroy() { engine::UnregisterInstance(instance, this); }

void Evolve::InteractCraftButton(int tier, int skin) {
  const TypeBallRef entry = ManagerSI::GetBall(tier, skin);
  if (!entry) return;
  MiniBallsEvolveAnimation(entry->amount);
  // A tier-4 kind never evolves: the button goes, whatever the kind before it showed.
  SelectItem* si = SelectItem::instance;
  if (si && si->Craft_Btn) si->Craft_Btn->SetActive(tier != 4 && entry->amount >= si->amountItemNecessary);
}

void Evolve::MiniBallsEvolveAnimation(int amount) {
  // A new count replaces one still lighting up.
  StopAllCoroutines();
  StartCoroutine(LightMiniBalls(amount));
}

engine::Task Evolve::LightMiniBalls(int amount) {
  RestoreColorMiniBallsEvolve();
  // Copies may outnumber the balls: 7 copies on 5 balls light 5, and a count of zero or less
  // lights none.
  const int n = std::min(amount, static_cast<int>(MiniBallsEvolve.size()));
  for (int i = 0; i < n; ++i) {
    // An empty slot still takes its wait, so the rhythm stays even.
    if (engine::Image* b = MiniBallsEvolve[static_cast<std::size_t>(i)])
      b->color = ThemeConfiguration::Instance ? ThemeConfiguration::Instance->actualColor : engine::Color32{255, 255, 255, 255};
    co_await engine::Wait(kLightStep);
  }
}

void Evolve::RestoreColorMiniBallsEvolve() {
  for (engine::Image* b : MiniBallsEvolve)
    if (b) b->color = colorStandartMiniballs;
}

void ButtonManager::SetButtonInSelectItemCraft(engine::Object* btn) {
  if (SelectItem::instance) SelectItem::instance->Craft_Btn = btn;
}
