// Loading a stored inventory into today's catalogue: kinds added, removed, reordered or stored
// twice, the classification of the difference, and records the game cannot use.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/game/collection/collection_fixture.h"
#include "tests/game/collection/inventory_entry.h"

namespace {

using collection_test::AuthoredInventory;
using collection_test::CollectionGame;
using collection_test::Entry;
using collection_test::IndexOf;
using collection_test::Owned;

// Reduces a list to its IDs in order, so that two lists can be compared for kinds and sequence
// without their progress.
std::vector<std::string> Ids(const TypeBallList& list) {
  std::vector<std::string> out;
  for (const TypeBallRef& e : list) out.push_back(e->ID);
  return out;
}

// The stored list differs from the catalogue in several ways at once. Each authored kind must find
// its own progress by ID, whatever its position.
TEST(InventoryLoad, ProgressFollowsTheKindByIdWhateverTheStoredLists) {
  Inventory stored = AuthoredInventory();
  // Tier 2 as another version stored it: a kind that is gone, two kinds swapped, one stored
  // twice, and the last authored kind missing.
  const std::vector<std::string> t2 = Ids(stored.prefab_Tier2);
  // Index 2 shows the difference. Matching by position would give the third kind the entry of the
  // first, with 0 copies, while matching by ID gives it 4.
  stored.prefab_Tier2 = {Entry("retired", 2, true), Entry(t2[1], 1, false, 3), Entry(t2[0], 2, true), Entry(t2[2], 1, false, 4),
                         Entry(t2[2], 0, false, 1)};
  const std::string storedText = InventoryToJson(stored);
  CollectionGame game(storedText);
  const TypeBallList& t2now = game.select().inventory.prefab_Tier2;
  EXPECT_EQ(Ids(t2now), t2);  // authored order and kinds
  EXPECT_EQ(t2now[0]->levelChoosed, 2);
  EXPECT_TRUE(t2now[0]->license);
  EXPECT_EQ(t2now[1]->amount, 3);
  EXPECT_EQ(t2now[2]->amount, 4);  // the first of the two stored entries
  EXPECT_EQ(t2now[2]->levelChoosed, 1);
  EXPECT_EQ(t2now.back()->levelChoosed, 0);  // new to this record: its first-run state
  // The lists hold the authored entries themselves, and the next save drops the retired kind.
  EXPECT_EQ(t2now[1].get(), game.select().prefab_Tier2[1].get());
  // The tier-4 unlock during the start has already saved the inventory, so the text read here is a
  // new one.
  EXPECT_EQ(game.StoredText().find("retired"), std::string::npos);
}

// The result depends on two things, whether the stored list is shorter, equal or longer than the
// authored one and whether its kinds come in the same order.
TEST(InventoryLoad, CheckForUpdatesClassifiesTheStoredFirstTier) {
  CollectionGame game;
  SelectItem& si = game.select();
  ManagerSI& m = *game.refs().managerSI;
  // Puts a list in place as if it had been loaded and returns the resulting class. The list is
  // taken by value, so the variants can be used again.
  auto classify = [&](TypeBallList stored) {
    si.inventory.prefab_Tier1 = std::move(stored);
    m.CheckForUpdates();
    return m.typeUpdate;
  };
  const std::vector<std::string> ids = Ids(si.prefab_Tier1);
  TypeBallList lacksLast, swapped, same, extra;
  // Only the IDs and their order matter here, so every entry gets level 0.
  for (const std::string& id : ids) same.push_back(Entry(id, 0));
  lacksLast.assign(same.begin(), same.end() - 1);
  swapped = same;
  std::swap(swapped[0], swapped[1]);
  extra = same;
  extra.push_back(Entry("retired", 1));
  EXPECT_EQ(classify(lacksLast), TypeUpdate::MaisSemM);
  EXPECT_EQ(classify(swapped), TypeUpdate::MesmoComM);
  EXPECT_EQ(classify(extra), TypeUpdate::MenosSemM);
  // Both differences at once: the last kind is missing and the first two are swapped.
  TypeBallList shorterSwapped(swapped.begin(), swapped.end() - 1);
  EXPECT_EQ(classify(shorterSwapped), TypeUpdate::MaisComM);
  classify(swapped);
  // Updating brings the list in line with the authored one, so a second check must find neither a
  // size nor an order difference.
  m.Updating();
  m.CheckForUpdates();
  EXPECT_EQ(m.typeUpdate, TypeUpdate::MesmoSemM);
}

// A record that does not read whole: every kind that reads keeps what the player owns, the rest
// take their first-run values, the text is kept aside before the whole record is written again,
// and one line says so.
TEST(InventoryLoad, AnUnreadableRecordKeepsWhatReadsAndIsKeptAsideBeforeItIsWrittenWholeAgain) {
  // Red with two copies, an evolved pool, the pool chosen.
  const engine::Json valid = *engine::ParseJson(
      InventoryToJson(AuthoredInventory({{"red", 1, false, 2}, {"pool", 2, true, 0}}, "pool", 2, IndexOf(2, "pool"), 2)));
  const std::size_t red = static_cast<std::size_t>(IndexOf(1, "red")), pool = static_cast<std::size_t>(IndexOf(2, "pool"));
  auto with = [&](auto change) {
    engine::Json j = valid;
    change(j);
    return engine::DumpCompact(j);
  };
  const struct {
    const char* what;
    std::string text;
    int redAmount, poolLevel;  // as loaded: kept, or the first run's 0
    const char* selected;
  } cases[] = {
      {"not JSON", "{\"prefabSelected\":{\"amount\"", 0, 0, "def"},
      {"no lists", with([](engine::Json& j) { j.erase("prefab_Tier1"), j.erase("prefab_Tier2"); }), 0, 0, "def"},
      {"one list missing", with([](engine::Json& j) { j.erase("prefab_Tier2"); }), 2, 0, "def"},
      {"the pool's license 0", with([&](engine::Json& j) { j["prefab_Tier2"][pool]["license"] = 0; }), 2, 0, "def"},
      {"red's amount past 32 bits", with([&](engine::Json& j) { j["prefab_Tier1"][red]["amount"] = 4294967296LL; }), 0, 2, "pool"},
      {"the selected ball's license as text", with([](engine::Json& j) { j["prefabSelected"]["license"] = "no"; }), 2, 2, "def"},
      {"a skin not read", with([](engine::Json& j) { j["skin"] = "1"; }), 2, 2, "def"},
      // Values no game reaches are bounded the same way.
      {"the pool at level 7", with([&](engine::Json& j) { j["prefab_Tier2"][pool]["levelChoosed"] = 7; }), 2, 0, "def"},
      {"red's level-2 skin unlicensed", with([&](engine::Json& j) { j["prefab_Tier1"][red]["levelChoosed"] = 2; }), 0, 2, "pool"},
      {"red with -1 copies", with([&](engine::Json& j) { j["prefab_Tier1"][red]["amount"] = -1; }), 0, 2, "pool"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    CollectionGame game(c.text);
    std::size_t errors = 0;
    for (const engine::LogLine& l : engine::Log::Lines())
      if (l.level == engine::LogLevel::Error) {
        ++errors;
        EXPECT_NE(l.text.find("\"JsonInventory\""), std::string::npos) << l.text;
        EXPECT_NE(l.text.find("\"JsonInventoryUnread\""), std::string::npos) << l.text;
      }
    EXPECT_EQ(errors, 1u);
    EXPECT_FALSE(engine::Log::Contains("Json Vazio")) << "a stored record is not a first run";
    EXPECT_EQ(game.prefs().GetString("JsonInventoryUnread", ""), c.text) << "kept aside as it was";
    const engine::Json j = game.Stored();
    ASSERT_TRUE(ParseInventory(game.StoredText()));
    EXPECT_EQ(j["prefab_Tier1"][red]["amount"], c.redAmount);
    EXPECT_EQ(j["prefab_Tier2"][pool]["levelChoosed"], c.poolLevel);
    EXPECT_EQ(j["prefabSelected"]["ID"], c.selected);
    EXPECT_EQ(j["prefab_Tier1"].size(), scene::AuthoredCatalogue().tiers[0].size());
  }
}

// Three cases name a button that doesn't exist, and the fourth a valid button with an unknown
// selected ID. All of them play with the default ball, but only the last keeps its stored button.
TEST(InventoryLoad, ASelectionOutsideTodaysListsFallsBackToTheDefaultBall) {
  const int pool = IndexOf(2, "pool");
  const struct {
    const char* what;
    Inventory stored;
    bool ringKept;
  } cases[] = {
      {"skin past the tier", AuthoredInventory({{"pool", 1}}, "pool", 2, 9), false},
      {"tier past the catalogue", AuthoredInventory({{"pool", 1}}, "pool", 7, 0), false},
      {"negative skin", AuthoredInventory({{"pool", 1}}, "pool", 1, -1), false},
      {"retired selected kind", AuthoredInventory({{"pool", 1}}, "retired", 2, pool), true},
  };
  for (const auto& c : cases) {
    CollectionGame game(InventoryToJson(c.stored));
    const engine::Json j = game.Stored();
    EXPECT_EQ(j["prefabSelected"]["ID"], "def") << c.what;
    // For a bad button the tier returns to 0, meaning that no button is chosen.
    EXPECT_EQ(j["tier"], c.ringKept ? 2 : 0) << c.what;
    EXPECT_EQ(j["prefab_Tier2"][pool]["levelChoosed"], 1) << c.what << ": the rest of the inventory stays";
    // The default ball is index 6 of tier 1, at level 1.
    EXPECT_EQ(game.TopBall(), std::vector<std::string>{collection_test::Skin(1, 6, 1)}) << c.what;
    ASSERT_TRUE(game.EnterGame()) << c.what;
    EXPECT_EQ(game.LauncherBalls(), std::vector<std::string>{collection_test::Skin(1, 6, 1)}) << c.what;
  }
}

// The seed first stores a text with its matching tag. The text alone is then replaced, so the old
// tag no longer fits it.
TEST(InventoryLoad, ATextWhoseTagDoesNotMatchIsTreatedLikeNone) {
  collection_test::SeededStore seed(InventoryToJson(AuthoredInventory({{"pool", 1}}, "pool", 2, 1)));
  engine::InMemoryPreferenceStore& store = seed.seeded;
  // Written to the store directly, since PlayerSaves would have written a new tag along with it.
  // The text itself is well formed, so only the tag can be the reason for refusing it.
  store.SetString("JsonInventory", InventoryToJson(AuthoredInventory({{"pool", 1}, {"star", 1}}, "star", 3, 0)));
  engine::Log::Clear();
  // The plain game is built on the prepared store, because a CollectionGame would bring its own.
  game_test::HeadlessGame game(1, &store);
  game.Seconds(0.3f);
  EXPECT_TRUE(engine::Log::Contains("Json Vazio"));
  EXPECT_EQ(SelectItem::instance->inventory.prefabSelected->ID, "def");
  // Neither the replaced text nor the seeded one may come through.
  EXPECT_EQ(SelectItem::instance->inventory.prefab_Tier2[1]->levelChoosed, 0);
}

}  // namespace
