// Colour themes on the real widgets of the menu, game and store screens.
#include <gtest/gtest.h>

#include "platform/ui/line_renderer.h"
#include "platform/ui/text.h"
#include "tests/game/collection/collection_fixture.h"

namespace {

using collection_test::AuthoredInventory;
using collection_test::CollectionGame;
using collection_test::IndexOf;

// The expected colour of the default ball's theme, and the value one test writes into actualColor
// to show that a later call replaces it.
constexpr engine::Color32 kWhite{255, 255, 255, 255};

// Every element the theme colour tints and the launcher's three lines.
void ExpectGameTheme(CollectionGame& game, engine::Color32 c, const ThemeGradient& g) {
  ThemeConfiguration& t = game.theme();
  for (engine::Image* i : {t.ballMenu, t.icone, t.borda, t.walls, t.luz, t.btnPause, t.crown, t.gameOverInSprite}) {
    // A null image ends only this helper. The calling test goes on to its next statement, since no
    // caller asks whether the helper failed.
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->color, c) << i->gameObject().name;
  }
  for (engine::Text* x : {t.score, t.highscore}) {
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->color, c) << x->gameObject().name;
  }
  BallController& bc = game.launcher();
  for (engine::LineRenderer* line : {bc.aimLine, bc.aimLineBallGame, bc.aimLineBallMenu}) {
    EXPECT_EQ(line->startColor, g.startColor);
    EXPECT_EQ(line->endColor, g.endColor);
  }
}

void ExpectStoreTheme(CollectionGame& game, engine::Color32 c) {
  ThemeConfiguration& t = game.theme();
  for (engine::Image* i : {t.bordaStore, t.circle, t.homeBtn, t.playBtn}) EXPECT_EQ(i->color, c) << i->gameObject().name;
  // An empty list would let the loop below pass without checking a single ball.
  ASSERT_FALSE(t.miniBalls.empty());
  for (engine::Image* i : t.miniBalls) EXPECT_EQ(i->color, c);
}

TEST(Theme, TierTwoSkinThreeColoursTheGameTheAimLinesAndTheStore) {
  // The tiers vector counts from 0, while Find and PressKind take tiers from 1, so tiers[1] is
  // tier 2. Kinds count from 0, so kind 3 needs at least four entries.
  ASSERT_GE(scene::AuthoredCatalogue().tiers[1].size(), 4u);
  const std::string id = scene::AuthoredCatalogue().Find(2, 3)->id;
  std::string saved;
  engine::Color32 c;
  {
    // The inner block ends the first game before the second starts. Only the stored text, the id
    // and the expected colour outlive it, so the second game has to work out its theme from the
    // save.
    CollectionGame game(InventoryToJson(AuthoredInventory({{id, 1}})));
    ASSERT_TRUE(game.EnterStore());
    ASSERT_TRUE(game.PressKind(2, 3));
    c = game.theme().themeColor2[3];
    ExpectGameTheme(game, c, game.theme().themeGradient2[3]);
    ExpectStoreTheme(game, c);
    saved = game.StoredText();
  }
  // The theme is not stored: the next start recomputes it from the saved selection.
  CollectionGame again(saved);
  ExpectGameTheme(again, c, again.theme().themeGradient2[3]);
  ExpectStoreTheme(again, c);
}

TEST(Theme, TheDefaultBallHasTheWhiteThemeWhateverItsTableEntry) {
  CollectionGame game;
  ThemeConfiguration& t = game.theme();
  // This moves actualColor off white first, so the white found at the end must come from the two
  // calls that follow.
  t.ThemeColorStore(1, 6);
  ASSERT_NE(t.actualColor, kWhite);  // the table entry of the default ball is not white
  t.SetGradientColorWhiteDefaut();
  t.SetColorStore();
  ExpectGameTheme(game, kWhite, t.themeGradientWhite);
  ExpectStoreTheme(game, kWhite);
}

TEST(Theme, LookupsOutsideTheTiers) {
  CollectionGame game;
  ThemeConfiguration& t = game.theme();
  // Tiers 0 and 5 lie on either side of the range, and both give a colour with all four channels
  // at zero.
  EXPECT_EQ(t.ThemeColor(0, 0), (engine::Color32{0, 0, 0, 0}));
  EXPECT_EQ(t.ThemeColor(5, 1), (engine::Color32{0, 0, 0, 0}));
  t.OnlyThemeOppenChest(2, 1);
  EXPECT_EQ(t.actualColorAfterOppenedChest, t.themeColor2[1]);
  // Tier 4 leaves the chest colour alone, so the value set for tier 2, kind 1 is still there.
  t.OnlyThemeOppenChest(4, 0);
  EXPECT_EQ(t.actualColorAfterOppenedChest, t.themeColor2[1]);
  // A tier outside 1 .. 4 keeps the store colour and gradient, and makes them the game's too.
  t.ThemeColorStore(3, 1);
  const ThemeGradient g = t.actualGradient;
  // White stands in the way on purpose: only a call that copies the store colour back can bring
  // themeColor3[1] into actualColor again.
  t.actualColor = kWhite;
  t.ThemeColorStore(0, 0);
  EXPECT_EQ(t.actualColor, t.themeColor3[1]);
  EXPECT_EQ(t.actualGradient, g);
  // The tables match the catalogue, tier by tier.
  const scene::BallCatalogue& c = scene::AuthoredCatalogue();
  EXPECT_EQ(t.themeColor1.size(), c.tiers[0].size());
  EXPECT_EQ(t.themeGradient4.size(), c.tiers[3].size());
}

TEST(Theme, TheSavedSelectionsThemeHoldsInTheGame) {
  const int heart = IndexOf(3, "heart");
  // The heart is both owned and selected in this save. Its position within tier 3 is also its
  // index in the tier's colour and gradient tables.
  CollectionGame game(InventoryToJson(AuthoredInventory({{"heart", 1}}, "heart", 3, heart)));
  // The theme is already in place before any screen is entered, and entering the game must then
  // keep it.
  EXPECT_EQ(game.theme().actualColor, game.theme().themeColor3[static_cast<std::size_t>(heart)]);
  ASSERT_TRUE(game.EnterGame());
  ExpectGameTheme(game, game.theme().themeColor3[static_cast<std::size_t>(heart)],
                  game.theme().themeGradient3[static_cast<std::size_t>(heart)]);
}

}  // namespace
