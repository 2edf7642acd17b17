// The real scene with a stored inventory of the test's choosing, past the start of the selection
// screen and the tier-4 unlock, and the handles the collection tests read.
#pragma once
#include <string>
#include <vector>

#include "app/services/services_scope.h"
#include "game/collection/inventory_json.h"
#include "game/collection/manager_si.h"
#include "game/collection/select_item.h"
#include "game/collection/tier_four_unlock.h"
#include "game/persistence/player_saves.h"
#include "game/scene/ball_catalogue.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/object.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/json.h"
#include "platform/ui/image.h"
#include "tests/game/game_fixture.h"

namespace collection_test {

/// A kind's stored state that differs from its first-run one.
struct Owned {
  std::string id;
  int levelChoosed = 1;
  bool license = false;
  int amount = 0;
};

/// A stored inventory over today's catalogue: every kind at its first-run state but `owned`, the
/// selected ball `selected` at `selectedLevel`, and the chosen button (tier, skin).
inline Inventory AuthoredInventory(const std::vector<Owned>& owned = {}, const std::string& selected = "def", int tier = 0,
                                   int skin = 0, int selectedLevel = 1) {
  const scene::BallCatalogue& c = scene::AuthoredCatalogue();
  Inventory inv;
  for (int t = 1; t <= scene::kTierCount; ++t)
    for (const scene::BallKind& k : c.tiers[static_cast<std::size_t>(t - 1)]) {
      auto e = std::make_shared<TypeBall>();
      e->ID = k.id;
      e->levelChoosed = k.firstRunLevel;
      for (const Owned& o : owned)
        if (o.id == k.id) {
          e->levelChoosed = o.levelChoosed;
          e->license = o.license;
          e->amount = o.amount;
        }
      if (k.id == selected) {
        inv.prefabSelected = CopyOf(*e);
        inv.prefabSelected->levelChoosed = selectedLevel;
      }
      inv.TierList(t)->push_back(e);
    }
  if (!inv.prefabSelected) {
    inv.prefabSelected = std::make_shared<TypeBall>();
    inv.prefabSelected->ID = selected;
    inv.prefabSelected->levelChoosed = selectedLevel;
  }
  inv.tier = tier;
  inv.skin = skin;
  return inv;
}

// Puts a tagged "JsonInventory" into a store before the scene is built on it.
struct SeededStore {
  explicit SeededStore(const std::string& text) {
    if (text.empty()) return;
    app::ServicesSetup setup;
    setup.prefs = &seeded;
    app::ServicesScope scope(std::move(setup));
    PlayerSaves::SetString("JsonInventory", text);
  }
  engine::InMemoryPreferenceStore seeded;
};

class CollectionGame : private SeededStore, public game_test::HeadlessGame {
 public:
  /// `storedText` "" starts from a first run.
  explicit CollectionGame(const std::string& storedText = "") : SeededStore(storedText), HeadlessGame(1, &seeded) {
    // The tier-4 kinds are unlocked a moment after the start.
    Seconds(2 * TierFourUnlock::kUnblockDelay);
  }

  SelectItem& select() { return *refs().selectItem; }
  ThemeConfiguration& theme() { return *refs().theme; }

  /// The stored inventory text, parsed (null when absent).
  engine::Json Stored() {
    const std::string text = PlayerSaves::GetString("JsonInventory", "");
    auto j = text.empty() ? std::nullopt : engine::ParseJson(text);
    return j ? *j : engine::Json(nullptr);
  }
  std::string StoredText() { return PlayerSaves::GetString("JsonInventory", ""); }

  engine::Object* KindButton(int tier, int index) { return select().SelectButtons(tier).at(static_cast<std::size_t>(index)); }
  static std::string KindButtonName(int tier, int index) {
    return "BtnBall_" + std::to_string(tier) + "_" + std::to_string(index);
  }
  engine::Color32 Ring(int tier, int index) { return KindButton(tier, index)->GetChild(0)->GetComponent<engine::Image>()->color; }
  /// Clicks the kind button of (tier, index) as a player would.
  bool PressKind(int tier, int index) { return Click(KindButtonName(tier, index)); }

  /// Names of the children not on their way out.
  static std::vector<std::string> LiveChildren(const engine::Object* o) {
    std::vector<std::string> out;
    for (const auto& c : o->children())
      if (!c->destroyed()) out.push_back(c->name);
    return out;
  }
  std::vector<std::string> TopBall() { return LiveChildren(refs().topBall); }
  std::vector<std::string> MenuBall() { return LiveChildren(refs().menuBall); }
  std::vector<std::string> LauncherBalls() {
    std::vector<std::string> out;
    for (Ball* b : balls()) out.push_back(b->gameObject().name);
    return out;
  }
};

/// Index of `id` in tier `tier` of the authored catalogue (-1 when absent).
inline int IndexOf(int tier, const std::string& id) {
  const auto& kinds = scene::AuthoredCatalogue().tiers[static_cast<std::size_t>(tier - 1)];
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].id == id) return static_cast<int>(i);
  return -1;
}

inline std::string Skin(int tier, int index, int level) {
  return scene::SkinTemplateName(*scene::AuthoredCatalogue().Find(tier, index), level);
}

}  // namespace collection_test
