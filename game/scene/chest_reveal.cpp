#include "game/scene/chest_reveal.h"

#include <cctype>

#include "game/collection/chest.h"
#include "game/collection/manager_si.h"
#include "game/collection/store.h"
#include "platform/core/object.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

namespace scene {

namespace {
constexpr engine::Color32 kTierColor[] = {{170, 176, 210, 255}, {90, 170, 255, 255}, {214, 120, 255, 255}, {255, 196, 40, 255}};
}  // namespace

std::string ChestReveal::ShownName(const std::string& id) {
  if (id == "def") return "CLASSIC";
  std::string out;
  for (char c : id) out += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void ChestReveal::Hide() {
  if (name) name->text.clear();
  if (tier) tier->text.clear();
  if (newBadge) newBadge->SetActive(false);
  if (duplicate) duplicate->SetActive(false);
}

void ChestReveal::Show() {
  if (!chest || chest->tierToAnimation < 1) return;
  const int t = chest->tierToAnimation, skin = chest->skinToAnimation;
  TypeBallRef entry = ManagerSI::GetBall(t, skin);
  if (!entry) return;
  if (name) name->text = ShownName(entry->ID);
  if (tier) {
    tier->text = "TIER " + std::to_string(t);
    tier->color = kTierColor[(t - 1) % 4];
  }
  // The first copy: the draw made it owned just now.
  if (newBadge) newBadge->SetActive(!entry->license && entry->amount == 1);
}

void ChestReveal::ShowDuplicate() {
  if (newBadge) newBadge->SetActive(false);
  if (duplicate) duplicate->SetActive(true);
  LateUpdate();
}

void ChestReveal::LateUpdate() {
  // The rules count the store's coin text up; the card shows the same number as it climbs.
  if (!duplicate || !duplicate->activeSelf()) return;
  if (total && storeCoins && storeCoins->coin_Player) total->text = storeCoins->coin_Player->text;
  if (pay && paid) pay->text = "+" + paid->text;
}

void ChestReveal::OnDisable() {
  // Leaving the store puts a held reveal away, so it is not there on the way back.
  if (opening && opening->IsPlaying("Chest Revealed")) opening->Play("Idle");
}

}  // namespace scene
