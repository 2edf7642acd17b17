// The authored catalogue file: what the game relies on, and what the reader refuses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/scene/ball_catalogue.h"
#include "platform/storage/json.h"

namespace {

using scene::AuthoredCatalogue;
using scene::BallCatalogue;
using scene::ParseBallCatalogue;

// Parses the shipped text once by itself, so that a refusal is reported with its reason before the
// shared catalogue is used.
TEST(BallCatalogue, TheShippedFileHoldsFourTiersWithTheDefaultBallInPlace) {
  std::string why;
  const auto parsed = ParseBallCatalogue(scene::BallCatalogueText(), &why);
  ASSERT_TRUE(parsed) << why;
  const BallCatalogue& c = AuthoredCatalogue();
  // The sizes are lower limits, so kinds can be added to a tier without touching this test.
  EXPECT_GE(c.tiers[0].size(), 7u);
  EXPECT_GE(c.tiers[1].size(), 6u);
  EXPECT_GE(c.tiers[2].size(), 6u);
  EXPECT_GE(c.tiers[3].size(), 3u);
  // Find counts tiers from 1 and positions from 0, so this is tiers[0][6]. The null check has to
  // stop the test, as the next line reads through the pointer.
  ASSERT_NE(c.Find(1, 6), nullptr);
  EXPECT_EQ(c.Find(1, 6)->id, "def");
  EXPECT_EQ(c.defaultBall, "def");
  EXPECT_EQ(c.amountItemNecessary, 5);
  // First run: the default ball alone is owned; tier 4 comes from the unlock, not the file.
  for (int t = 0; t < scene::kTierCount; ++t)
    for (const scene::BallKind& k : c.tiers[static_cast<std::size_t>(t)])
      EXPECT_EQ(k.firstRunLevel, k.id == "def" ? 1 : 0) << k.id;
  // Every kind's looks differ from every other's, and no two kinds share a theme colour.
  std::set<std::string> looks;
  // Alpha is left out of the key, so two kinds that differ only in alpha count as sharing a
  // colour.
  std::set<std::tuple<int, int, int>> themes;
  for (const auto& tier : c.tiers)
    for (const scene::BallKind& k : tier) {
      // The key joins the look with each colour. The dots and commas keep different colours apart:
      // 1.23.4 and 12.3.4 would otherwise both read 1234.
      std::string key = k.look;
      for (const auto& col : k.colors)
        key += "," + std::to_string(col.r) + "." + std::to_string(col.g) + "." + std::to_string(col.b);
      // insert reports false when the key is already in the set, which means an earlier kind, in
      // this tier or another, has the same look.
      EXPECT_TRUE(looks.insert(key).second) << k.id << " looks like another kind";
      EXPECT_TRUE(themes.insert({k.theme.r, k.theme.g, k.theme.b}).second) << k.id << " shares its theme colour";
      EXPECT_EQ(k.theme.a, 255) << k.id;
    }
}

TEST(BallCatalogue, RefusesDataTheGameCannotRunOn) {
  engine::Json good = *engine::ParseJson(scene::BallCatalogueText());
  // The unchanged data must survive being written out and parsed again. Otherwise the cases below
  // could be refused for a reason that has nothing to do with their change.
  ASSERT_TRUE(ParseBallCatalogue(engine::DumpCompact(good)));
  const struct {
    const char* what;
    void (*change)(engine::Json&);
  } cases[] = {
      {"three tiers", [](engine::Json& j) { j["tiers"].erase(3); }},
      {"default ball moved", [](engine::Json& j) { std::swap(j["tiers"][0][6], j["tiers"][0][0]); }},
      {"an ID twice in a tier", [](engine::Json& j) { j["tiers"][1][1]["id"] = j["tiers"][1][0]["id"]; }},
      {"unknown look", [](engine::Json& j) { j["tiers"][2][0]["look"] = "square"; }},
      {"colour out of range", [](engine::Json& j) { j["tiers"][2][0]["theme"][1] = 256; }},
      {"bad hex colour", [](engine::Json& j) { j["tiers"][2][0]["colors"][0] = "#12345G"; }},
      {"no gradient", [](engine::Json& j) { j["tiers"][3][0].erase("gradient"); }},
      {"eleven kinds",
       [](engine::Json& j) {
         // Five copies bring a tier of six to eleven. Each gets an ID of its own, so the refusal
         // is due to the number and not to a repeated ID.
         for (int i = 0; i < 5; ++i) {
           engine::Json k = j["tiers"][1][0];
           k["id"] = "extra" + std::to_string(i);
           j["tiers"][1].push_back(k);
         }
       }},
      {"unknown first-run selection", [](engine::Json& j) { j["firstRun"]["selected"] = "nobody"; }},
  };
  for (const auto& c : cases) {
    // Each case changes a fresh copy, so the faults don't add up and every refusal stands for one
    // change.
    engine::Json bad = good;
    c.change(bad);
    std::string why;
    EXPECT_FALSE(ParseBallCatalogue(engine::DumpCompact(bad), &why)) << c.what;
    // A refusal must also say why, not just return nothing.
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
