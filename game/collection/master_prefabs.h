// MasterPrefabs: the catalogue of ball kinds, which skin templates belong to which kind ID, by
// tier. Nothing in the game edits it; it fills the inventory's skins after every load and clears
// them before every save, working on the live inventory of SelectItem::instance.
#pragma once
#include <string>
#include <vector>

#include "game/collection/inventory.h"
#include "platform/core/component.h"

namespace engine {
struct Template;
}

/// One kind of the catalogue.
struct Prefabs {
  const engine::Template* Level_1 = nullptr;  ///< the skin a chest gives
  const engine::Template* Level_2 = nullptr;  ///< the skin evolving unlocks
  std::string ID;                             ///< the kind's key, matches TypeBall::ID
};

struct Tiers {
  std::vector<Prefabs> Tier1, Tier2, Tier3, Tier4;
  std::string prefabSelectedID;  ///< working field: the selected ball's ID while the inventory loads

  /// The list of tier 1 .. 4; null for any other tier.
  const std::vector<Prefabs>* TierList(int tier) const;
};

class MasterPrefabs : public engine::Component {
 public:
  Tiers tiers;

  /// Clears both skins of every list entry and of the selected record.
  void DeleteAllPrefabs();
  /// FindInAllPrefabs for the four lists, tier 1 first.
  void GetPrefabWithID();
  /// Fills the skins of every entry of `type` (the inventory list of `tier`) from the catalogue
  /// list of that tier; with duplicate IDs in the catalogue the last match wins. Other tiers do
  /// nothing.
  void FindInAllPrefabs(TypeBallList& type, int tier);
  /// Gives the selected record the skins of the first catalogue entry, tier 1 first, whose ID is
  /// tiers.prefabSelectedID; without a match nothing changes.
  void FindAddSelectedID();
};
