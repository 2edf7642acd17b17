/*
 * Turns the authored catalogue into the live tables that the collection, selection and theme
 * components read. One pass over the tiers registers two templates per ball kind, then appends
 * that kind to four lists: prefabs, authored records, colours and gradients. The lists stay
 * parallel, so one index means the same kind in each. The default and first-run records are
 * settled after the pass, since they depend on the filled lists.
 */
#include "game/scene/collection_data.h"

#include "game/collection/master_prefabs.h"
#include "game/collection/select_item.h"
#include "game/scene/ball_catalogue.h"
#include "game/scene/ball_template.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/scene.h"

namespace scene {

namespace {

// Tiers count from 1; any value outside 1 to 3 falls through to Tier4, so a wrong number is not
// reported.
std::vector<Prefabs>& CatalogueTier(Tiers& t, int tier) {
  switch (tier) {
    case 1: return t.Tier1;
    case 2: return t.Tier2;
    case 3: return t.Tier3;
    default: return t.Tier4;
  }
}

std::vector<engine::Color32>& ColorTable(ThemeConfiguration& th, int tier) {
  switch (tier) {
    case 1: return th.themeColor1;
    case 2: return th.themeColor2;
    case 3: return th.themeColor3;
    default: return th.themeColor4;
  }
}

std::vector<ThemeGradient>& GradientTable(ThemeConfiguration& th, int tier) {
  switch (tier) {
    case 1: return th.themeGradient1;
    case 2: return th.themeGradient2;
    case 3: return th.themeGradient3;
    default: return th.themeGradient4;
  }
}

}  // namespace

const engine::Template* InstallCatalogue(engine::Scene& s, const BallCatalogue& catalogue, MasterPrefabs& master,
                                         SelectItem& select, ThemeConfiguration& theme) {
  master.tiers = Tiers{};
  theme.themeGradientWhite = catalogue.whiteGradient;
  select.amountItemNecessary = catalogue.amountItemNecessary;
  const Prefabs* def = nullptr;
  TypeBallRef firstRunSelected;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    // The catalogue array counts from 0, so tier 1 reads tiers[0].
    const auto& kinds = catalogue.tiers[static_cast<std::size_t>(tier - 1)];
    std::vector<Prefabs>& cat = CatalogueTier(master.tiers, tier);
    // The result is dereferenced unchecked: AuthoredList must return a list for each tier the loop
    // visits.
    TypeBallList& authored = *select.AuthoredList(tier);
    authored.clear();
    ColorTable(theme, tier).clear();
    GradientTable(theme, tier).clear();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const BallKind& k = kinds[i];
      const int index = static_cast<int>(i);
      Prefabs p;
      p.ID = k.id;
      p.Level_1 = &RegisterBallTemplate(s, SkinTemplateName(k, 1), SkinTemplateId(tier, index, 1), SkinSpriteName(k, 1));
      p.Level_2 = &RegisterBallTemplate(s, SkinTemplateName(k, 2), SkinTemplateId(tier, index, 2), SkinSpriteName(k, 2));
      cat.push_back(p);
      auto entry = std::make_shared<TypeBall>();
      entry->ID = k.id;
      entry->levelChoosed = k.firstRunLevel;
      entry->prefab_Lv1 = p.Level_1;
      entry->prefab_Lv2 = p.Level_2;
      authored.push_back(entry);
      ColorTable(theme, tier).push_back(k.theme);
      GradientTable(theme, tier).push_back(k.gradient);
      // The first match in tier order wins; a later kind with the same id is ignored.
      if (k.id == catalogue.firstRunSelected && !firstRunSelected) firstRunSelected = CopyOf(*entry);
    }
  }
  // Taken only after the loop, because push_back can reallocate Tier1 and leave an earlier pointer
  // dangling. Tier1 must hold more than kDefaultButton entries.
  def = &master.tiers.Tier1[SelectItem::kDefaultButton];
  auto defaut = std::make_shared<TypeBall>();
  defaut->ID = def->ID;
  defaut->levelChoosed = 1;
  defaut->prefab_Lv1 = def->Level_1;
  defaut->prefab_Lv2 = def->Level_2;
  select.prefab_Defaut = defaut;
  // The first-run selection is a record of its own: saves clear the skins of the selected record.
  select.prefabSelected = firstRunSelected ? firstRunSelected : CopyOf(*defaut);
  select.inventory = Inventory{};
  // Tier and skin come from their own catalogue fields, not from the record selected above, so the
  // catalogue has to keep them in agreement.
  select.inventory.tier = catalogue.firstRunTier;
  select.inventory.skin = catalogue.firstRunSkin;
  // Only the address is kept, so master must outlive its use through select.
  select.masterPrefabs = &master;
  return def->Level_1;
}

}  // namespace scene
