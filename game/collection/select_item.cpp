#include "game/collection/select_item.h"

#include "game/collection/chest.h"
#include "game/collection/evolve.h"
#include "game/collection/inventory_json.h"
#include "game/collection/manager_si.h"
#include "game/collection/master_prefabs.h"
#include "game/collection/tier_four_unlock.h"
#include "game/online/api_manager.h"
#include "game/persistence/player_saves.h"
#include "game/shared/game_flow_state.h"
#include "game/shooting/ball_controller.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/single_instance.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/animator.h"

SelectItem* SelectItem::instance = nullptr;

namespace {

constexpr const char* kInventoryKey = "JsonInventory";
constexpr const char* kUnreadInventoryKey = "JsonInventoryUnread";

BallController* Launcher() { return GameFlowState::Instance ? GameFlowState::Instance->ballController : nullptr; }

// A kind button's text: the tier digit, a separator, the index digit ("1,6").
bool ReadTierSkin(const std::string& text, int& tier, int& skin) {
  // Just the characters at 0 and 2 are read, so "1,6" gives tier 1 and index 6, and an index runs
  // from 0 to 9.
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() < 3 || !digit(text[0]) || !digit(text[2])) return false;
  tier = text[0] - '0';
  skin = text[2] - '0';
  return true;
}

void ApplyTheme(int tier, int skin, const TypeBall* ball) {
  ThemeConfiguration* theme = ThemeConfiguration::Instance;
  if (!theme) return;
  theme->ThemeColorStore(tier, skin);
  if (ball && ball->ID == "def") theme->SetGradientColorWhiteDefaut();
  theme->SetColorStore();
}

}  // namespace

void SelectItem::Awake() {
  engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest);
  // The downloaded inventory becomes the live one before the unlock saves, so the save writes it
  // and not the one held before the download.
  listens_.Add(APIManager::InventoryDownloaded, [this](TierFourUnlock* unlock) {
    if (instance != this) return;
    LoadInventory();
    if (unlock) unlock->Unblock();
    SetImageBallInBtn();
  });
  if (prefab_Defaut) {
    defautLv1_ = prefab_Defaut->prefab_Lv1;
    defautLv2_ = prefab_Defaut->prefab_Lv2;
  }
}

void SelectItem::OnDestroy() {
  listens_.DropAll();
  engine::UnregisterInstance(instance, this);
}

TypeBallList* SelectItem::AuthoredList(int tier) {
  switch (tier) {
    case 1: return &prefab_Tier1;
    case 2: return &prefab_Tier2;
    case 3: return &prefab_Tier3;
    case 4: return &prefab_Tier4;
    default: return nullptr;
  }
}

void SelectItem::Start() {
  // Comes first, as everything below reads the inventory it fills.
  LoadInventory();
  SetImageBallInBtn();
  SetThemeInButtonSelected(inventory.tier, inventory.skin);
  ApplyTheme(inventory.tier, inventory.skin, inventory.prefabSelected.get());
  if (Evolve* ev = Evolve::instance) {
    ev->MiniBallsEvolveAnimation(inventory.prefabSelected ? inventory.prefabSelected->amount : 0);
    // Tier 0 has no list to look in. For the other tiers this restarts the lighting with the list
    // entry's count and sets the evolve button.
    if (inventory.tier != 0) ev->InteractCraftButton(inventory.tier, inventory.skin);
  }
  SetImageInTopBall(inventory.prefabSelected.get());
  SetPrefabInMenu();
  SelectLevelBall();
}

// ---- inventory -------------------------------------------------------------------------------

void SelectItem::LoadFirstRun() {
  engine::Log::Info("Json Vazio");
  UseFirstRun();
}

void SelectItem::UseFirstRun() {
  inventory.prefabSelected = prefabSelected;
  inventory.prefab_Tier1 = prefab_Tier1;
  inventory.prefab_Tier2 = prefab_Tier2;
  inventory.prefab_Tier3 = prefab_Tier3;
  inventory.prefab_Tier4 = prefab_Tier4;
}

namespace {
// The text a load could not read whole, kept under a key of its own before a save can write over
// it (as a damaged store file is moved aside): the first free one of "JsonInventoryUnread",
// "JsonInventoryUnread-1", ... A text already kept is not kept twice. The key it went to, or ""
// when the store refused it.
std::string KeepAside(const std::string& text) {
  engine::PreferenceStore& store = PlayerSaves::Store();
  for (int n = 0;; ++n) {
    const std::string key = std::string(kUnreadInventoryKey) + (n ? "-" + std::to_string(n) : "");
    if (store.HasKey(key)) {
      if (store.GetString(key, "") == text) return key;
      continue;
    }
    return store.SetString(key, text) ? key : std::string();
  }
}

std::string Joined(const std::vector<std::string>& parts) {
  constexpr std::size_t kNamed = 3;  // one line: the first few, then how many more
  std::string out;
  for (std::size_t i = 0; i < parts.size() && i < kNamed; ++i) out += (i ? "; " : "") + parts[i];
  if (parts.size() > kNamed) out += "; and " + std::to_string(parts.size() - kNamed) + " more";
  return out;
}
}  // namespace

void SelectItem::LoadInventory() {
  const std::string text = PlayerSaves::GetString(kInventoryKey, "");
  std::optional<SalvagedInventory> read;
  if (!text.empty()) read = SalvageInventory(text, amountItemNecessary);
  if (text.empty()) {
    LoadFirstRun();
  } else if (read && read->problems.empty()) {
    inventory = std::move(read->inventory);
    if (ManagerSI::instance) ManagerSI::instance->Updating();
  } else {
    // Kinds that read keep what the player owns; the rest take their first-run values (the
    // reconciliation fills every kind the lists leave out). One line says what happened.
    const std::string kept = KeepAside(text);
    const std::string where = kept.empty() ? "it could not be kept aside" : "the text is kept under \"" + kept + "\"";
    // A disk that refuses the whole record written back leaves the same text for every reload:
    // said once.
    const bool tell = toldUnread_ != text;
    toldUnread_ = text;
    if (read) {
      if (tell)
        engine::Log::Error(std::string("SelectItem: \"") + kInventoryKey + "\" did not read whole (" + Joined(read->problems) +
                           "); what read is kept, first-run values for the rest; " + where);
      Inventory& got = read->inventory;
      const int firstTier = inventory.tier, firstSkin = inventory.skin;
      for (int t = 1; t <= 4; ++t) *inventory.TierList(t) = std::move(*got.TierList(t));
      if (ManagerSI::instance) ManagerSI::instance->Updating();
      // The selection stands only when it read and names a kind the player still owns.
      bool selection = read->selectionRead && got.prefabSelected;
      if (selection && got.tier != 0) {
        const TypeBallRef entry = ManagerSI::GetBall(got.tier, got.skin);
        selection = entry && entry->levelChoosed > 0 && entry->ID == got.prefabSelected->ID;
      }
      inventory.prefabSelected = selection ? got.prefabSelected : prefabSelected;
      inventory.tier = selection ? got.tier : firstTier;
      inventory.skin = selection ? got.skin : firstSkin;
    } else {
      if (tell)
        engine::Log::Error(std::string("SelectItem: \"") + kInventoryKey +
                           "\" holds no inventory (not a JSON object, or too long); the first-run inventory is used; " + where);
      UseFirstRun();
    }
  }
  if (!inventory.prefabSelected) inventory.prefabSelected = prefabSelected ? prefabSelected : prefab_Defaut;
  if (masterPrefabs && inventory.prefabSelected) {
    masterPrefabs->tiers.prefabSelectedID = inventory.prefabSelected->ID;
    masterPrefabs->FindAddSelectedID();
  }
  prefabSelected = inventory.prefabSelected;
  if (masterPrefabs) masterPrefabs->GetPrefabWithID();
  // The default record may have been the selected one when a save cleared the skins.
  if (prefab_Defaut) {
    prefab_Defaut->prefab_Lv1 = defautLv1_;
    prefab_Defaut->prefab_Lv2 = defautLv2_;
  }
  FallBackToDefault();
}

// A record from another catalogue (an older version, another device) may name a kind or a
// button that no longer exists: such a selection becomes the default ball.
void SelectItem::FallBackToDefault() {
  // Tier 0 is valid without an entry. With tier 2, skin 7 and five entries in the list, GetBall
  // returns null and both numbers go back to 0.
  const bool knownButton = inventory.tier == 0 || ManagerSI::GetBall(inventory.tier, inventory.skin) != nullptr;
  // A record read from text starts without skins, so a null level-1 skin here means the catalogue
  // did not supply one.
  const bool knownBall = prefabSelected && prefabSelected->prefab_Lv1;
  if (knownButton && knownBall) return;
  if (!knownButton) {
    inventory.tier = 0;
    inventory.skin = 0;
  }
  if (prefab_Defaut) {
    // A copy, so that later skin clearing and level changes on the selected ball do not reach the
    // default record.
    prefabSelected = CopyOf(*prefab_Defaut);
    inventory.prefabSelected = prefabSelected;
  }
}

void SelectItem::SaveInventory() {
  // Has to be tested before DeleteAllPrefabs, which nulls the very skin this check relies on.
  if (!prefabSelected || !prefabSelected->prefab_Lv1) prefabSelected = prefab_Defaut;
  if (masterPrefabs) masterPrefabs->DeleteAllPrefabs();
  inventory.prefabSelected = prefabSelected;
  PlayerSaves::SetString(kInventoryKey, InventoryToJson(inventory));
  // Brings back the skins just cleared; without it the balls in memory would have no templates.
  LoadInventory();
}

// ---- choosing a ball ---------------------------------------------------------------------------

void SelectItem::SetStringClickSetBall(const std::string& TierSkin) {
  engine::Log::Info("WTF  " + TierSkin);
  int tier = 0, index = 0;
  if (!ENGINE_CHECK(ReadTierSkin(TierSkin, tier, index), "kind button text is not \"tier,index\"")) return;
  Chest* chest = Chest::instance;
  if (chest) chest->antiBuy2Times = false;
  const TypeBallRef entry = ManagerSI::GetBall(tier, index);
  if (!ENGINE_CHECK(entry != nullptr, "kind button without an inventory entry")) return;
  // A kind not owned opens the "get balls" panel and leaves the selection as it was.
  if (entry->levelChoosed == 0) {
    if (storeCash) storeCash->Play("To Get Balls In");
    return;
  }
  if (chest && chest->circleBallDemo)
    if (auto* demo = chest->circleBallDemo->GetComponent<engine::Animator>()) demo->Play("Demo In");
  ApplyTheme(tier, index, entry.get());
  engine::Log::Info("OLOQKINHO MEEU");
  SetImageInTopBall(entry.get());
  // Stored before the next call, which reads the tier and index from it. RestartBalls comes last
  // because ClickSetBall sets the template it copies.
  tierSkin = TierSkin;
  ButtonSelect_Btn_ClickSetBall();
  RestartBalls();
}

void SelectItem::ButtonSelect_Btn_ClickSetBall() {
  int tier = 0, index = 0;
  if (ReadTierSkin(tierSkin, tier, index)) ClickSetBall(tier, index);
}

void SelectItem::ClickSetBall(int tier, int skin) {
  // Loaded before the lookup, so the entry carries stored progress and restored skins.
  LoadInventory();
  const TypeBallRef entry = ManagerSI::GetBall(tier, skin);
  if (!entry) return;
  if (entry->levelChoosed == 0) {
    if (Evolve::instance) Evolve::instance->MiniBallsEvolveAnimation(entry->amount);
    return;
  }
  prefabSelected = entry;
  if (BallController* bc = Launcher()) bc->ballGamingPrefab = entry->levelChoosed == 1 ? entry->prefab_Lv1 : entry->prefab_Lv2;
  // Called while the inventory still holds the old tier and skin, which tell it where the ring is
  // now.
  SetThemeInButtonSelected(tier, skin);
  inventory.tier = tier;
  inventory.skin = skin;
  if (Evolve::instance) Evolve::instance->InteractCraftButton(tier, skin);
  ArrowBtn();
  if (entry->license) {
    if (entry->levelChoosed == 1) {
      ArrowBtn(false);
      // Relies on the tier and skin assigned above, by which it finds the list entry to update.
      SelectLevelBall(false);
    } else {
      ArrowBtn(true);
      SelectLevelBall(true);
    }
  }
  SaveInventory();
}

// Level 0 or no record gives the default ball's skin, as does a missing template at the chosen
// level. The arrows change only for an evolved kind.
const engine::Template* SelectItem::SelectLevelBall() {
  const TypeBall* rec = inventory.prefabSelected.get();
  const engine::Template* fallback = prefab_Defaut ? prefab_Defaut->prefab_Lv1 : nullptr;
  if (!rec || rec->levelChoosed == 0) {
    SetImageInTopBall(rec);
    return fallback;
  }
  const bool level1 = rec->levelChoosed == 1;
  if (rec->license) ArrowBtn(!level1);
  SetImageInTopBall(rec);
  const engine::Template* skin = level1 ? rec->prefab_Lv1 : rec->prefab_Lv2;
  return skin ? skin : fallback;
}

void SelectItem::SelectLevelBall(bool Level2) {
  if (!prefabSelected) return;
  const int level = Level2 ? 2 : 1;
  prefabSelected->levelChoosed = level;
  if (BallController* bc = Launcher()) bc->ballGamingPrefab = Level2 ? prefabSelected->prefab_Lv2 : prefabSelected->prefab_Lv1;
  // After a load the selected record is separate from its list entry, so the level is written to
  // both; otherwise the button would keep showing the old level.
  if (const TypeBallRef entry = ManagerSI::GetBall(inventory.tier, inventory.skin)) entry->levelChoosed = level;
  SetImageInTopBall(prefabSelected.get());
  SetImageBallInBtn();
  SaveInventory();
}

void SelectItem::ArrowBtn(bool right) {
  if (Right_Btn) Right_Btn->SetActive(right);
  if (Left_Btn) Left_Btn->SetActive(!right);
}

void SelectItem::ArrowBtn() {
  if (Right_Btn) Right_Btn->SetActive(false);
  if (Left_Btn) Left_Btn->SetActive(false);
}

void SelectItem::SetDefaut() {
  prefabSelected = prefab_Defaut;
  if (BallController* bc = Launcher(); bc && prefab_Defaut) bc->ballGamingPrefab = prefab_Defaut->prefab_Lv1;
  // The ring stays on the kind chosen last, but it is no longer in play: nothing to evolve and
  // no progress to show.
  if (Craft_Btn) Craft_Btn->SetActive(false);
  if (Evolve::instance) Evolve::instance->MiniBallsEvolveAnimation(0);
  SaveInventory();
}
