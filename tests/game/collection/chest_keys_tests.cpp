// Chest's developer keys on the real store screen, with the keys switched on as --dev-keys does.
#include <string>

#include "game/collection/chest.h"
#include "game/collection/inventory_json.h"
#include "game/collection/select_item.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "tests/game/game_fixture.h"

using namespace game_test;

namespace {

// Every kind of `tier`, live and stored, is evolved: level 2 and licensed.
void ExpectTierEvolved(int tier) {
  // Checks three lists: the live inventory, the authored list and the inventory parsed back from
  // the save, so a key that changed only one of them fails.
  SelectItem& si = *SelectItem::instance;
  const auto stored = ParseInventory(PlayerSaves::GetString("JsonInventory"));
  ASSERT_TRUE(stored) << "the inventory was saved";
  for (const TypeBallList* list :
       std::initializer_list<const TypeBallList*>{si.inventory.TierList(tier), si.AuthoredList(tier), stored->TierList(tier)}) {
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(list->empty());
    for (const TypeBallRef& k : *list) {
      EXPECT_EQ(k->levelChoosed, 2) << k->ID;
      EXPECT_TRUE(k->license) << k->ID;
    }
  }
}

}  // namespace

TEST(ChestKeys, OneAndTwoEvolveTheirTierAndSave) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterStore());
  DevKeysOn keys;
  // This is a reference to the live list, so the last check sees whatever the keys did. The level
  // beside it is a copy from before the first key.
  const TypeBallList& tier3 = *SelectItem::instance->inventory.TierList(3);
  const int tier3Before = tier3.front()->levelChoosed;
  game.Key("1");
  ExpectTierEvolved(1);
  // Clearing the log here means the count line found below was written by key 2.
  engine::Log::Clear();
  game.Key("2");
  ExpectTierEvolved(2);
  EXPECT_TRUE(engine::Log::Contains(std::to_string(SelectItem::instance->inventory.TierList(2)->size()) +
                                    "  SelectItem.instance.inventory.prefab_Tier2.Count"));
  EXPECT_EQ(tier3.front()->levelChoosed, tier3Before) << "tier 3 is left alone";
}

TEST(ChestKeys, ThreeAndFourSetTheTierThreeOddsAndFivePaysACoinReward) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterStore());
  Chest& chest = *Chest::instance;
  PlayerSaves::SetInt("Coins", 7);
  {
    // The keys work only while this object lives; the closing brace switches them off for the
    // checks that follow.
    DevKeysOn keys;
    game.Key("3");
    EXPECT_EQ(chest.percentage_3, 100);
    game.Key("4");
    EXPECT_EQ(chest.percentage_3, 5);
    // Puts the odds back to 100, so that a 4 wrongly taken after the block would show as 5. The
    // coin reward is 100: 7 becomes 107.
    game.Key("3");
    game.Key("5");
    EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 107);
  }
  // Without the switch nothing moves.
  game.Key("4");
  game.Key("5");
  EXPECT_EQ(chest.percentage_3, 100);
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 107);
}
