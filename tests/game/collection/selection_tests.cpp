// The selection screen played through the real store: first run, picking kinds, the arrows of an
// evolved kind, the default control, the locked kinds and the tier-4 unlock.
#include <gtest/gtest.h>

#include "app/headless/state_dump.h"
#include "platform/core/log.h"
#include "platform/ui/animator.h"
#include "tests/game/collection/collection_fixture.h"

namespace {

using collection_test::AuthoredInventory;
using collection_test::CollectionGame;
using collection_test::IndexOf;
using collection_test::Owned;
using collection_test::Skin;

// White is both the ring of a button that isn't chosen and the theme of the default ball.
constexpr engine::Color32 kWhite{255, 255, 255, 255};
// The default ball's ring has its own colour, whereas other chosen kinds paint theirs in their
// theme colour.
constexpr engine::Color32 kDefaultRing{56, 222, 255, 255};

// Without a stored text the game begins from the catalogue. By the time the constructor returns,
// the first save has happened, so the stored text can be compared with the catalogue entry by
// entry.
TEST(Selection, FirstRunHoldsTheAuthoredInventoryAndTheFirstSaveWritesItWhole) {
  engine::Log::Clear();
  CollectionGame game;
  EXPECT_TRUE(engine::Log::Contains("Json Vazio"));
  const scene::BallCatalogue& c = scene::AuthoredCatalogue();
  // The tier-4 unlock saved: every list is in the text, in authored order, without skins.
  const engine::Json j = game.Stored();
  ASSERT_TRUE(j.is_object());
  const char* lists[] = {"prefab_Tier1", "prefab_Tier2", "prefab_Tier3", "prefab_Tier4"};
  for (int t = 0; t < 4; ++t) {
    const engine::Json& list = j[lists[t]];
    // The sizes must agree before the loop below uses one index for both lists.
    ASSERT_EQ(list.size(), c.tiers[static_cast<std::size_t>(t)].size()) << lists[t];
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]["ID"], c.tiers[static_cast<std::size_t>(t)][i].id);
      EXPECT_EQ(list[i]["prefab_Lv1"]["instanceID"], 0);
      EXPECT_EQ(list[i]["prefab_Lv2"]["instanceID"], 0);
      // Here t counts from 0, so 3 is tier 4, whose kinds are all owned after the unlock. In the
      // other tiers only the default ball is.
      const int expected = t == 3 ? 1 : (list[i]["ID"] == "def" ? 1 : 0);
      EXPECT_EQ(list[i]["levelChoosed"], expected) << list[i]["ID"];
    }
  }
  EXPECT_EQ(j["prefabSelected"]["ID"], "def");
  // Tier 0 is the state before any button was pressed, and the default ball's ring is shown for
  // it.
  EXPECT_EQ(j["tier"], 0);
  EXPECT_EQ(j["skin"], 0);
  // The default ball is everywhere it shows, with its ring and the white theme.
  EXPECT_EQ(game.TopBall(), std::vector<std::string>{Skin(1, 6, 1)});
  EXPECT_EQ(game.MenuBall(), std::vector<std::string>{Skin(1, 6, 1)});
  EXPECT_EQ(game.Ring(1, 6), kDefaultRing);
  EXPECT_EQ(game.theme().actualColor, kWhite);
  EXPECT_EQ(game.theme().actualGradient, scene::AuthoredCatalogue().whiteGradient);
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(game.LauncherBalls(), std::vector<std::string>{Skin(1, 6, 1)});
}

// One press has to reach the top ball, the launcher, both rings, the theme and the stored text.
// Only the menu ball waits until the menu is shown again.
TEST(Selection, PressingAnOwnedKindSelectsItAtOnce) {
  const int pool = IndexOf(2, "pool");
  CollectionGame game(InventoryToJson(AuthoredInventory({{"pool", 1}})));
  ASSERT_TRUE(game.EnterStore());
  // Cleared so that the messages checked below can only come from the press.
  engine::Log::Clear();
  ASSERT_TRUE(game.PressKind(2, pool));
  EXPECT_TRUE(engine::Log::Contains("WTF  2," + std::to_string(pool)));
  EXPECT_TRUE(engine::Log::Contains("OLOQKINHO MEEU"));
  const engine::Color32 c = game.theme().ThemeColor(2, pool);
  EXPECT_EQ(game.TopBall(), std::vector<std::string>{Skin(2, pool, 1)});
  // Choosing another kind replaces the balls already in the launcher. Switching the level of the
  // same kind doesn't.
  EXPECT_EQ(game.LauncherBalls(), std::vector<std::string>{Skin(2, pool, 1)});
  EXPECT_EQ(game.Ring(2, pool), c);
  EXPECT_EQ(game.Ring(1, 6), kWhite);
  EXPECT_EQ(game.theme().actualColorStore, c);
  EXPECT_EQ(game.theme().homeBtn->color, c);
  EXPECT_EQ(game.theme().walls->color, c);
  const engine::Json j = game.Stored();
  // The button is stored as tier and skin, apart from the selected ball, because the two can
  // differ after the default control is used.
  EXPECT_EQ(j["tier"], 2);
  EXPECT_EQ(j["skin"], pool);
  EXPECT_EQ(j["prefabSelected"]["ID"], "pool");
  // The menu ball follows when the menu is shown again.
  EXPECT_EQ(game.MenuBall(), std::vector<std::string>{Skin(1, 6, 1)});
  ASSERT_TRUE(game.BackToMenu());
  EXPECT_EQ(game.MenuBall(), std::vector<std::string>{Skin(2, pool, 1)});
  // And a new game plays with it, every ball of the launcher.
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(game.LauncherBalls(), std::vector<std::string>{Skin(2, pool, 1)});
}

// The press opens the invitation and must change nothing else. The text is compared as a whole, so
// even a save that altered one member would show.
TEST(Selection, PressingAKindNotOwnedOnlyInvitesToGetBalls) {
  CollectionGame game;
  ASSERT_TRUE(game.EnterStore());
  const std::string before = game.StoredText();
  ASSERT_TRUE(game.PressKind(3, 0));
  EXPECT_EQ(game.select().storeCash->currentState(), "To Get Balls In");
  EXPECT_EQ(game.StoredText(), before);
  EXPECT_EQ(game.TopBall(), std::vector<std::string>{Skin(1, 6, 1)});
  EXPECT_EQ(game.Ring(3, 0), kWhite);
  EXPECT_EQ(game.theme().actualColor, kWhite);
}

// Starts from an evolved kind at level 2, so that an arrow is in use and has to be hidden when the
// default ball is pressed.
TEST(Selection, TheDefaultBallsButtonPaintsItsOwnRingAndTheWhiteTheme) {
  const int pool = IndexOf(2, "pool");
  CollectionGame game(InventoryToJson(AuthoredInventory({{"pool", 2, true}}, "pool", 2, pool, 2)));
  ASSERT_TRUE(game.EnterStore());
  // Taken before the press: the white theme must not recolour the arrows, only hide them.
  const engine::Color32 arrows = game.select().Right_Btn->GetComponent<engine::Image>()->color;
  ASSERT_TRUE(game.PressKind(1, 6));
  EXPECT_EQ(game.Ring(1, 6), kDefaultRing);
  EXPECT_EQ(game.Ring(2, pool), kWhite);
  EXPECT_EQ(game.theme().actualColor, kWhite);
  EXPECT_EQ(game.theme().actualColorStore, kWhite);
  EXPECT_EQ(game.theme().actualGradient, scene::AuthoredCatalogue().whiteGradient);
  EXPECT_EQ(game.theme().playBtn->color, kWhite);
  EXPECT_EQ(game.select().Right_Btn->GetComponent<engine::Image>()->color, arrows);
  EXPECT_FALSE(game.select().Right_Btn->activeSelf());
  EXPECT_FALSE(game.select().Left_Btn->activeSelf());
}

// An arrow shows only for an evolved kind, and only the one that leads to the other level: left
// while level 1 is in use, right while level 2 is.
TEST(Selection, TheArrowsFollowTheEvolvedKindsSkinLevel) {
  const int candy = IndexOf(2, "candy"), pool = IndexOf(2, "pool");
  CollectionGame game(InventoryToJson(AuthoredInventory({{"candy", 1}, {"pool", 1, true}})));
  ASSERT_TRUE(game.EnterStore());
  SelectItem& si = game.select();
  // Not evolved: no arrow.
  ASSERT_TRUE(game.PressKind(2, candy));
  EXPECT_FALSE(si.Left_Btn->activeSelf());
  EXPECT_FALSE(si.Right_Btn->activeSelf());
  // Evolved, at level 1: the left arrow alone.
  ASSERT_TRUE(game.PressKind(2, pool));
  EXPECT_TRUE(si.Left_Btn->activeSelf());
  EXPECT_FALSE(si.Right_Btn->activeSelf());
  // The third child of a kind button is its cover. The cover's child 1 marks level 1 and its child
  // 2 marks level 2, so just one of them may be active for an owned kind.
  engine::Object* cover = game.KindButton(2, pool)->GetChild(2);
  EXPECT_TRUE(cover->GetChild(1)->activeSelf());
  EXPECT_FALSE(cover->GetChild(2)->activeSelf());
  // The visible arrow switches to level 2 at once: template, top ball, marks, the stored level;
  // the balls already in the launcher keep their skin.
  ASSERT_TRUE(game.Click("BtnArrowLeft"));
  EXPECT_FALSE(si.Left_Btn->activeSelf());
  EXPECT_TRUE(si.Right_Btn->activeSelf());
  // The launcher's template changes at once, but it only affects balls made later, which is why
  // the existing ones still have the level 1 skin below.
  EXPECT_EQ(game.launcher().ballGamingPrefab->name, Skin(2, pool, 2));
  EXPECT_EQ(game.TopBall(), std::vector<std::string>{Skin(2, pool, 2)});
  EXPECT_EQ(game.LauncherBalls(), std::vector<std::string>{Skin(2, pool, 1)});
  EXPECT_FALSE(cover->GetChild(1)->activeSelf());
  EXPECT_TRUE(cover->GetChild(2)->activeSelf());
  engine::Json j = game.Stored();
  // The level is held twice, in the kind's list entry and in the selected ball. Both must change,
  // or the next start would show a different skin from the one the list names.
  EXPECT_EQ(j["prefab_Tier2"][pool]["levelChoosed"], 2);
  EXPECT_EQ(j["prefabSelected"]["levelChoosed"], 2);
  // Back to level 1 with the other arrow; a new game takes the skin in use.
  ASSERT_TRUE(game.Click("BtnArrowRight"));
  EXPECT_TRUE(si.Left_Btn->activeSelf());
  EXPECT_EQ(game.Stored()["prefab_Tier2"][pool]["levelChoosed"], 1);
  // Ends on level 2, so that the menu and the new game can't pass with the level 1 skin they would
  // have had anyway.
  ASSERT_TRUE(game.Click("BtnArrowLeft"));
  ASSERT_TRUE(game.BackToMenu());
  EXPECT_EQ(game.MenuBall(), std::vector<std::string>{Skin(2, pool, 2)});
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(game.LauncherBalls(), std::vector<std::string>{Skin(2, pool, 2)});
}

// This control isn't the same as pressing the default ball's own button. It changes the ball in
// play but keeps the last chosen tier and skin, and so the ring.
TEST(Selection, TheDefaultControlKeepsTheRingOnTheKindChosenLast) {
  const int star = IndexOf(3, "star");
  CollectionGame game(InventoryToJson(AuthoredInventory({{"star", 1}})));
  ASSERT_TRUE(game.EnterStore());
  ASSERT_TRUE(game.PressKind(3, star));
  const engine::Color32 c = game.theme().ThemeColor(3, star);
  ASSERT_TRUE(game.Click("BtnDefault"));
  EXPECT_EQ(game.Ring(3, star), c);
  EXPECT_EQ(game.Ring(1, 6), kWhite);
  const engine::Json j = game.Stored();
  // The stored text now names def as the ball and star's button as the choice. Loading code must
  // not assume that the two agree.
  EXPECT_EQ(j["prefabSelected"]["ID"], "def");
  EXPECT_EQ(j["tier"], 3);
  EXPECT_EQ(j["skin"], star);
  EXPECT_EQ(game.launcher().ballGamingPrefab->name, Skin(1, 6, 1));
  EXPECT_EQ(game.TopBall(), std::vector<std::string>{Skin(1, 6, 1)});
}

// The stored text says that the tier-4 kinds aren't owned. The constructor runs past the unlock,
// which must raise them both in memory and in the saved text.
TEST(Selection, TierFourKindsAreOwnedAfterTheStartWhateverTheTextSaid) {
  Inventory stored = AuthoredInventory();
  // The entries are shared objects, so changing them here changes the inventory that is written
  // out below.
  for (TypeBallRef& e : stored.prefab_Tier4) e->levelChoosed = 0;
  CollectionGame game(InventoryToJson(stored));
  for (const TypeBallRef& e : game.select().inventory.prefab_Tier4) EXPECT_EQ(e->levelChoosed, 1) << e->ID;
  const engine::Json saved = game.Stored();
  for (const engine::Json& e : saved["prefab_Tier4"]) EXPECT_EQ(e["levelChoosed"], 1);
  for (engine::Object* o : game.refs().tierFourUnlock->SpriteUnBlocked) EXPECT_TRUE(o->activeSelf());
  for (engine::Object* o : game.refs().tierFourUnlock->SpriteBlocked) EXPECT_FALSE(o->activeSelf());
  ASSERT_TRUE(game.EnterStore());
  // A press on a kind that isn't owned would leave the selection alone, so the stored ID shows
  // that the unlock really counts.
  ASSERT_TRUE(game.PressKind(4, 1));
  EXPECT_EQ(game.Stored()["prefabSelected"]["ID"], scene::AuthoredCatalogue().Find(4, 1)->id);
}

// Checks only that each control can be clicked, owned kind or not. What a click does is left to
// the other tests.
TEST(Selection, EveryKindButtonArrowAndStoreControlTakesAClick) {
  CollectionGame game(InventoryToJson(AuthoredInventory({{"pool", 1, true}})));
  ASSERT_TRUE(game.EnterStore());
  const scene::BallCatalogue& c = scene::AuthoredCatalogue();
  for (int t = 1; t <= scene::kTierCount; ++t)
    for (std::size_t i = 0; i < c.tiers[static_cast<std::size_t>(t - 1)].size(); ++i)
      EXPECT_TRUE(game.Click(CollectionGame::KindButtonName(t, static_cast<int>(i)))) << t << "," << i;
  // The arrows need an evolved kind to be selected, and the loop above ended on a tier-4 one. Left
  // comes before right because the right arrow appears only once level 2 is in use.
  ASSERT_TRUE(game.PressKind(2, IndexOf(2, "pool")));
  EXPECT_TRUE(game.Click("BtnArrowLeft"));
  EXPECT_TRUE(game.Click("BtnArrowRight"));
  EXPECT_TRUE(game.Click("BtnDefault"));
  // Pressed last because it leaves the store for the game.
  EXPECT_TRUE(game.Click("BtnStorePlay"));
  EXPECT_TRUE(game.RunUntil([&] { return game.Settled(GAMING); }, 20.f));
}

// Owned kinds lose their lock cover and show their level mark; the rest keep the locked look.
TEST(Selection, OwnedButtonsShowTheirLevelMarks) {
  const int candy = IndexOf(2, "candy"), pool = IndexOf(2, "pool");
  CollectionGame game(InventoryToJson(AuthoredInventory({{"candy", 1}, {"pool", 2, true}})));
  // Collects what a button shows: whether it is locked, the cover's scale, and the marks for level
  // 1 and level 2. A cover without an image counts as not locked.
  auto look = [&](int tier, int index) {
    engine::Object* cover = game.KindButton(tier, index)->GetChild(2);
    const auto* img = cover->GetComponent<engine::Image>();
    const bool locked = img && img->enabled();
    return std::tuple{locked, cover->localScale().x, cover->GetChild(1)->activeSelf(), cover->GetChild(2)->activeSelf()};
  };
  // An owned kind's cover is doubled in size and shows one mark, while a locked kind keeps scale 1
  // and shows none.
  EXPECT_EQ(look(2, candy), std::tuple(false, 2.f, true, false));
  EXPECT_EQ(look(2, pool), std::tuple(false, 2.f, false, true));
  EXPECT_EQ(look(3, 0), std::tuple(true, 1.f, false, false));
  EXPECT_EQ(look(1, 6), std::tuple(false, 2.f, true, false));
  // The cover's first child is halved to make up for the doubled cover: 2 times 0.5 leaves it at
  // its normal size.
  EXPECT_EQ(game.KindButton(2, pool)->GetChild(2)->GetChild(0)->localScale().x, 0.5f);
}

}  // namespace

namespace {

// A kind other than the default is selected first, so that the dump can't pass by showing start
// values.
TEST(Selection, TheStateDumpShowsTheInventoryTheSelectionAndTheTheme) {
  const int pool = collection_test::IndexOf(2, "pool");
  collection_test::CollectionGame game(InventoryToJson(collection_test::AuthoredInventory({{"pool", 1}})));
  ASSERT_TRUE(game.EnterStore());
  ASSERT_TRUE(game.PressKind(2, pool));
  const engine::Json d = headless::DumpState(game);
  // The dump must agree with the stored text as a whole, so the press has to be saved before the
  // state is dumped.
  EXPECT_EQ(d["inventory"], game.Stored());
  EXPECT_EQ(d["selected"], (engine::Json{{"tier", 2}, {"skin", pool}, {"id", "pool"}, {"levelChoosed", 1}}));
  const engine::Color32 c = game.theme().ThemeColor(2, pool);
  // Tier 2 has its own gradient list, indexed by the kind's place in the tier.
  const ThemeGradient g = game.theme().themeGradient2[static_cast<std::size_t>(pool)];
  // Colours are dumped as arrays of four numbers in the order red, green, blue, alpha.
  EXPECT_EQ(d["theme"]["actualColor"], engine::Json::array({c.r, c.g, c.b, c.a}));
  EXPECT_EQ(d["theme"]["gradientStart"], engine::Json::array({g.startColor.r, g.startColor.g, g.startColor.b, g.startColor.a}));
  EXPECT_EQ(d["theme"]["gradientEnd"], engine::Json::array({g.endColor.r, g.endColor.g, g.endColor.b, g.endColor.a}));
}

}  // namespace
