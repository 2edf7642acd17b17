/*
 * Keeps three store-screen looks in step by reading the rules' state every LateUpdate and writing
 * only to the widgets. KindCopies looks its pills up by child name, while AffordLook and
 * EvolveName use the pointers they were given. Missing widgets are skipped, and the two that write
 * text assign it only when it differs from what is shown.
 */
#include "game/scene/store_looks.h"

#include <cctype>
#include <string>

#include "game/collection/manager_si.h"
#include "game/collection/select_item.h"
#include "game/scene/chest_reveal.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scene {

namespace {

// The number a counting text shows; a text with no digits counts as none.
long long ShownNumber(const std::string& text) {
  long long n = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    // Once n reaches 10^12 further digits are dropped, so n stays below 10^13 and cannot overflow.
    // Separators are skipped: "1,250" reads as 1250.
    if (n < 1'000'000'000'000LL) n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void KindCopies::LateUpdate() {
  if (!select) return;
  for (int tier = 1; tier <= 3; ++tier) {
    const TypeBallList* kinds = select->inventory.TierList(tier);
    const std::vector<engine::Object*>& buttons = select->SelectButtons(tier);
    for (std::size_t i = 0; kinds && i < buttons.size(); ++i) {
      engine::Object* pill = buttons[i] ? buttons[i]->FindChild("Copies") : nullptr;
      if (!pill) continue;
      // A button beyond the end of the tier's list has no entry, so its pill is hidden like that
      // of an unowned kind.
      const TypeBall* e = i < kinds->size() ? (*kinds)[i].get() : nullptr;
      const bool owned = e && e->levelChoosed != 0;
      pill->SetActive(owned);
      if (!owned) continue;
      if (auto* t = pill->FindChild("Text") ? pill->FindChild("Text")->GetComponent<engine::Text>() : nullptr) {
        const std::string shown = std::to_string(e->amount) + "/" + std::to_string(select->amountItemNecessary);
        if (t->text != shown) t->text = shown;
      }
    }
  }
}

// An unset count or price counts as affordable, so a half-wired card keeps its normal colours.
bool AffordLook::Affordable() const { return !coins || !price || ShownNumber(coins->text) >= *price; }

void AffordLook::LateUpdate() {
  const bool can = Affordable();
  if (card) card->color = can ? cardColor : cardDisabled;
  if (priceText) priceText->color = can ? priceColor : priceDisabled;
}

void EvolveName::LateUpdate() {
  if (!select || !name) return;
  const TypeBallRef entry = ManagerSI::GetBall(select->inventory.tier, select->inventory.skin);
  const std::string shown = entry ? ChestReveal::ShownName(entry->ID) : "";
  if (name->text != shown) name->text = shown;
}

}  // namespace scene
