// The stored inventory text: its exact form, and what the reader accepts.
#include <gtest/gtest.h>

#include <string>

#include "game/collection/inventory_json.h"
#include "platform/core/scene.h"
#include "tests/game/collection/inventory_entry.h"

namespace {

using collection_test::Entry;

// The whole text is compared at once, so a change in member order, spacing or number form fails
// here. Nothing is left out for being empty or zero.
TEST(InventoryJson, WritesCompactMembersInOrderWithEverySkinReferenceZero) {
  Inventory inv;
  inv.prefabSelected = Entry("pool", 2, true);
  // Skins set on the records never reach the text.
  static const engine::Template fake{"Ball_pool_1", 2011, {}};
  // One set pointer sits on the selected ball and one on a tier-4 entry, so both places are
  // checked. The expected text still has instanceID 0 for them, not the template's 2011.
  inv.prefabSelected->prefab_Lv1 = &fake;
  inv.prefab_Tier1 = {Entry("def", 1)};
  // Two entries show the comma between balls. Tier 3 is left unset, so its list must come out as
  // [] instead of being dropped.
  inv.prefab_Tier2 = {Entry("pool", 2, true, 0), Entry("candy", 1, false, 4)};
  inv.prefab_Tier4 = {Entry("fire", 1)};
  inv.prefab_Tier4[0]->prefab_Lv2 = &fake;
  inv.tier = 2;
  inv.skin = 0;
  // The two skin references open each ball, so the expected text reuses this prefix for all five.
  const std::string ball0 = R"("prefab_Lv1":{"instanceID":0},"prefab_Lv2":{"instanceID":0},)";
  EXPECT_EQ(InventoryToJson(inv),
            "{\"prefabSelected\":{" + ball0 + R"("amount":0,"levelChoosed":2,"license":true,"ID":"pool"},)" +
                "\"prefab_Tier1\":[{" + ball0 + R"("amount":0,"levelChoosed":1,"license":false,"ID":"def"}],)" +
                "\"prefab_Tier2\":[{" + ball0 + R"("amount":0,"levelChoosed":2,"license":true,"ID":"pool"},)" + "{" + ball0 +
                R"("amount":4,"levelChoosed":1,"license":false,"ID":"candy"}],)" + R"("prefab_Tier3":[],)" +
                "\"prefab_Tier4\":[{" + ball0 + R"("amount":0,"levelChoosed":1,"license":false,"ID":"fire"}],)" +
                R"("tier":2,"skin":0})");
}

// The members run roughly opposite to the written order, with line breaks and an unknown "extra"
// member, none of which may stop the read.
TEST(InventoryJson, ReadsMembersByNameInAnyOrderAndIgnoresTheSkinReferences) {
  const std::string text = R"({"skin":3,"tier":2,"prefab_Tier4":[],"prefab_Tier3":[],
    "prefab_Tier2":[{"ID":"x","license":true,"levelChoosed":2,"amount":5,"prefab_Lv1":{"instanceID":-99}}],
    "prefab_Tier1":[{"amount":1,"levelChoosed":1,"license":false,"ID":"def","extra":[1,2]}],
    "prefabSelected":{"prefab_Lv2":{"instanceID":12345},"ID":"x","amount":5,"levelChoosed":2,"license":true}})";
  // Receives the reason for a refusal, which the assertion below prints if the text is not read.
  std::string why;
  const auto inv = ParseInventory(text, &why);
  ASSERT_TRUE(inv) << why;
  EXPECT_EQ(inv->tier, 2);
  EXPECT_EQ(inv->skin, 3);
  ASSERT_EQ(inv->prefab_Tier2.size(), 1u);
  EXPECT_EQ(inv->prefab_Tier2[0]->ID, "x");
  EXPECT_EQ(inv->prefab_Tier2[0]->amount, 5);
  EXPECT_TRUE(inv->prefab_Tier2[0]->license);
  // The text gives -99 here and 12345 on the selected ball, yet both pointers stay null: a stored
  // reference never becomes a skin.
  EXPECT_EQ(inv->prefab_Tier2[0]->prefab_Lv1, nullptr);
  EXPECT_EQ(inv->prefabSelected->ID, "x");
  EXPECT_EQ(inv->prefabSelected->prefab_Lv2, nullptr);
  // What it reads, it writes back in the stored order.
  EXPECT_EQ(ParseInventory(InventoryToJson(*inv))->prefab_Tier1[0]->ID, "def");
}

// Each case starts from a text the reader accepts and spoils one thing, so a refusal points at
// that one thing.
TEST(InventoryJson, RejectsTextsOfTheWrongShape) {
  const std::string ball = R"({"amount":0,"levelChoosed":1,"license":false,"ID":"def"})";
  // Joins raw JSON pieces without checking them. The tail brings its own leading comma, which lets
  // a case drop "skin" or give "tier" the wrong type.
  auto record = [&](const std::string& selected, const std::string& tier1, const std::string& tail) {
    return "{\"prefabSelected\":" + selected + ",\"prefab_Tier1\":" + tier1 +
           ",\"prefab_Tier2\":[],\"prefab_Tier3\":[],\"prefab_Tier4\":[]" + tail + "}";
  };
  // The control: the unspoiled text must be read, or the refusals below would prove nothing about
  // their cases.
  ASSERT_TRUE(ParseInventory(record(ball, "[" + ball + "]", ",\"tier\":1,\"skin\":6")));
  // A list of n copies of the same ball: 2 gives [ball,ball] and 0 gives []. The copies share one
  // ID, so reading them also shows that repeated IDs are not refused at this stage.
  auto many = [&](std::size_t n) {
    std::string list;
    for (std::size_t i = 0; i < n; ++i) list += (i ? "," : "") + ball;
    return "[" + list + "]";
  };
  ASSERT_TRUE(ParseInventory(record(ball, many(kMaxStoredKindsPerTier), ",\"tier\":1,\"skin\":6"))) << "the bound itself is read";
  // The numbers are picked to catch silent narrowing: 4294967297 is 2^32 + 1 and would wrap to a
  // plausible tier 1, and -2147483649 is one below the smallest 32-bit int. In the last case the
  // padding is legal JSON whitespace, so only the length can be the reason for refusal.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"prefabSelected\":"},
      {"not an object", "[1,2,3]"},
      {"empty object", "{}"},
      {"no skin", record(ball, "[" + ball + "]", ",\"tier\":1")},
      {"tier as text", record(ball, "[" + ball + "]", ",\"tier\":\"1\",\"skin\":6")},
      {"tier past 32 bits", record(ball, "[" + ball + "]", ",\"tier\":4294967297,\"skin\":6")},
      {"skin below 32 bits", record(ball, "[" + ball + "]", ",\"tier\":1,\"skin\":-2147483649")},
      {"list not an array", record(ball, ball, ",\"tier\":1,\"skin\":6")},
      {"ball not an object", record(ball, "[3]", ",\"tier\":1,\"skin\":6")},
      {"amount as text", record(R"({"amount":"0","levelChoosed":1,"license":false,"ID":"def"})", "[]", ",\"tier\":1,\"skin\":6")},
      {"license as number", record(R"({"amount":0,"levelChoosed":1,"license":1,"ID":"def"})", "[]", ",\"tier\":1,\"skin\":6")},
      {"ID as number", record(ball, R"([{"amount":0,"levelChoosed":1,"license":false,"ID":7}])", ",\"tier\":1,\"skin\":6")},
      {"no levelChoosed", record(ball, R"([{"amount":0,"license":false,"ID":"def"}])", ",\"tier\":1,\"skin\":6")},
      {"levelChoosed a fraction",
       record(ball, R"([{"amount":0,"levelChoosed":1.5,"license":false,"ID":"def"}])", ",\"tier\":1,\"skin\":6")},
      {"more kinds in a tier than the bound", record(ball, many(kMaxStoredKindsPerTier + 1), ",\"tier\":1,\"skin\":6")},
      {"text past the bound", record(ball, many(1) + std::string(kMaxInventoryBytes, ' '), ",\"tier\":1,\"skin\":6")},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check for
    // this one.
    std::string why;
    EXPECT_FALSE(ParseInventory(c.text, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
