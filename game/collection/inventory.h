// The owned state of the ball kinds and the inventory record that holds it. Plain records: the
// selection screen owns the live inventory, chest and evolving change its entries, and the
// inventory text under "JsonInventory" is this record written out (inventory_json.h).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Template;
}

/// One kind's owned state. Entries are shared: after every load the inventory's lists and the
/// selection screen's authored lists hold the same entry objects.
struct TypeBall {
  const engine::Template* prefab_Lv1 = nullptr;  ///< level-1 skin; filled from the catalogue after a load
  const engine::Template* prefab_Lv2 = nullptr;  ///< level-2 skin; same handling
  int amount = 0;                                ///< copies collected towards evolving, 0 .. amountItemNecessary
  int levelChoosed = 0;                          ///< 0 not owned, 1 level-1 skin in use, 2 level-2 skin in use
  bool license = false;                          ///< evolved: the level-2 skin may be chosen
  std::string ID;                                ///< catalogue key
};

using TypeBallRef = std::shared_ptr<TypeBall>;
using TypeBallList = std::vector<TypeBallRef>;

/// What the player owns and which ball is selected.
struct Inventory {
  TypeBallRef prefabSelected;  ///< the ball used in play: a copy of the selected entry
  TypeBallList prefab_Tier1;   ///< one entry per kind, in authored order; the index is the skin number
  TypeBallList prefab_Tier2;
  TypeBallList prefab_Tier3;
  TypeBallList prefab_Tier4;
  int tier = 0;  ///< tier of the kind last chosen, 1 .. 4; 0 = none yet (the default ball)
  int skin = 0;  ///< index of that kind in its tier's list

  /// The list of `tier` 1 .. 4; null for any other tier.
  TypeBallList* TierList(int t);
  const TypeBallList* TierList(int t) const;
};

/// A copy of `entry` as a new record (the selected ball is a copy, not the list entry).
TypeBallRef CopyOf(const TypeBall& entry);
