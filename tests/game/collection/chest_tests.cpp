// Chests opened, kinds evolved and chests bought through the real store, with the game's seeded
// draws; the odds formula at its boundaries through a fixed odds number.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/audio/effects.h"
#include "game/audio/sound_manager.h"
#include "game/collection/animation_code.h"
#include "game/collection/chest_draw.h"
#include "platform/core/log.h"
#include "tests/game/collection/chest_fixture.h"

namespace {

using chest_test::ChestGame;
using chest_test::WholeTier;
using collection_test::AuthoredInventory;
using collection_test::IndexOf;
using collection_test::Owned;
using collection_test::Skin;
namespace st = store_tuning;

// Price of a single chest. The duplicate payouts below are written as offsets from it, so they
// move with the tuning value.
constexpr int kPrice = st::kPriceChest;

// Builds the stored inventory text that ChestGame starts from. Each Owned entry gives id, chosen
// level, license and copies, in that order; without further arguments the default ball is the
// selected one.
std::string Owning(const std::vector<Owned>& owned, const std::string& selected = "def", int tier = 0, int skin = 0) {
  return InventoryToJson(AuthoredInventory(owned, selected, tier, skin));
}

// Fixes the odds number on both sides of each boundary. With 5% and 10% for tiers 3 and 2, numbers
// up to 5 give tier 3, 6 to 15 give tier 2 (5 + 10 = 15), and 16 and above give tier 1.
TEST(Chest, OddsTextsAndTheTierAtEachBoundary) {
  ChestGame game(0, 4);
  EXPECT_EQ(game.chest().percentageTier1->text, "85%");
  EXPECT_EQ(game.chest().percentageTier2->text, "10%");
  EXPECT_EQ(game.chest().percentageTier3->text, "5%");
  const struct { int a, tier; } cases[] = {{5, 3}, {6, 2}, {15, 2}, {16, 1}};
  for (const auto& c : cases) {
    game.chest().drawOdds = [a = c.a] { return a; };
    // The copies of the whole tier are compared, since the kind drawn inside it is still random.
    // The game starts with nothing stored and opens four chests, so no kind can reach five copies
    // and turn into a duplicate.
    const int before = game.TierAmount(c.tier);
    ASSERT_TRUE(game.OpenChest()) << c.a;
    EXPECT_EQ(game.TierAmount(c.tier), before + 1) << "a = " << c.a;
  }
  EXPECT_EQ(game.Chests(), 0);
}

// The highest draw is 99, so a tier-3 percentage of 100 covers every number that can come up and
// leaves nothing to the other tiers.
TEST(Chest, ARealDrawIsNeverOneHundredAndAHundredPercentTierThreeGivesOnlyTierThree) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) seen.insert(chest_draw::DrawOdds());
  // The set is sorted, so its first and last elements are the smallest and largest of the 5000
  // draws.
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 99);
  ChestGame game(0, 8);
  game.chest().percentage_3 = 100;
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(game.OpenChest());
  // A kind that already has five copies pays coins instead of gaining one, so a sum of 8 also
  // means that no kind was drawn more than five times.
  EXPECT_EQ(game.TierAmount(3), 8);
  EXPECT_EQ(game.TierAmount(1) + game.TierAmount(2), 0);
}

TEST(Chest, TierOneGivesKindsNotOwnedFirstAndNeverTheDefaultBall) {
  // All of tier 1 owned but teal: the first tier-1 chest gives teal.
  std::vector<Owned> owned;
  for (const Owned& o : WholeTier(1, 1))
    if (o.id != "teal") owned.push_back(o);
  ChestGame game(0, 30, Owning(owned));
  // 50 lies above the tier-2 boundary of 15, so every chest of this test draws from tier 1.
  game.chest().drawOdds = [] { return 50; };
  ASSERT_TRUE(game.OpenChest());
  EXPECT_EQ(game.Entry("teal")["amount"], 1);
  EXPECT_EQ(game.Entry("teal")["levelChoosed"], 1);
  // Once all are owned, any kind but the default ball, as copies or, at five, duplicates.
  for (int i = 0; i < 29; ++i) ASSERT_TRUE(game.OpenChest());
  EXPECT_EQ(game.Entry("def")["amount"], 0);
  // After teal arrives, the six kinds hold one copy each; whatever exceeds 6 came from the 29
  // later chests.
  const int copies = game.TierAmount(1) - 6;
  // Each kind has room for four more copies, 6 * 4 = 24 in all, so at least 29 - 24 = 5 of the
  // chests must be duplicates. The game began with no coins, so coins can only come from those.
  const int duplicates = 29 - copies;
  EXPECT_GT(copies, 0);
  EXPECT_EQ(duplicates > 0, game.Coins() > 0);
}

// Tier 1 gives missing kinds first; these two tiers do not. One kind is owned with a single copy,
// and a second copy of it shows that the draw did not pass it over.
TEST(Chest, TierTwoAndThreeMayGiveAnOwnedKindWhileOthersAreMissing) {
  for (int tier : {2, 3}) {
    const std::string first = scene::AuthoredCatalogue().tiers[static_cast<std::size_t>(tier - 1)][0].id;
    ChestGame game(0, 40, Owning({{first, 1, false, 1}}));
    // 1 falls within the 5% of tier 3, and 10 within the tier-2 span from 6 to 15.
    game.chest().drawOdds = [tier] { return tier == 3 ? 1 : 10; };
    bool ownedAgain = false;
    // 40 is only the upper limit: the loop ends at the second copy. Checking after each chest
    // means the amount cannot step past 2 unseen.
    for (int i = 0; i < 40 && !ownedAgain; ++i) {
      ASSERT_TRUE(game.OpenChest());
      ownedAgain = game.Entry(first)["amount"] == 2;
    }
    EXPECT_TRUE(ownedAgain) << "tier " << tier;
  }
}

TEST(Chest, DuplicatesPayInsideTheirRangesAndTheCoinsCountUpAfterTheReveal) {
  std::vector<Owned> owned = WholeTier(1, 5);
  for (const Owned& o : WholeTier(3, 0, true)) owned.push_back(o);  // evolved: amount 0, still duplicates
  ChestGame game(0, 16, Owning(owned));
  // The upper ends are exclusive: tier 1 pays from kPrice - 15 to kPrice - 11, tier 3 from 2 *
  // kPrice - 11 to 2 * kPrice - 1. Eight chests for each of the two cases use up the 16 stored.
  const struct { int a, tier, from, upTo; } cases[] = {{50, 1, kPrice - 15, kPrice - 10}, {1, 3, 2 * kPrice - 11, 2 * kPrice}};
  for (const auto& c : cases) {
    game.chest().drawOdds = [a = c.a] { return a; };
    for (int i = 0; i < 8; ++i) {
      const int before = game.Coins();
      // Clicks the button instead of calling OpenChest, because the payout is already stored at
      // the press while the animation has yet to run. The checks below need that moment.
      ASSERT_TRUE(game.Click("BtnChest"));
      const int paid = game.Coins() - before;
      EXPECT_GE(paid, c.from) << "tier " << c.tier;
      EXPECT_LT(paid, c.upTo) << "tier " << c.tier;
      EXPECT_EQ(game.store().coinsRewarded->text, std::to_string(paid));
      // The coins text waits for the reveal, then climbs from the old value to the new one.
      game.Seconds(st::kShowCoins - 0.3f);
      EXPECT_EQ(game.store().coin_Player->text, std::to_string(before));
      ASSERT_TRUE(game.RunUntil([&] { return game.store().coin_Player->text == std::to_string(game.Coins()); }, 5.f))
          << game.store().coin_Player->text << " " << game.Coins() << " i " << i << " tier " << c.tier;
      // The next press has to wait for the opening clip to end, as a press during it is refused.
      ASSERT_TRUE(game.RunUntil([&] { return !game.chest().chest->IsPlaying("Open Chest"); }, 5.f));
    }
  }
  // Duplicates add no copies: the six tier-1 kinds stay at 6 * 5 = 30, and the evolved tier-3
  // kinds stay at 0.
  EXPECT_EQ(game.TierAmount(1), 30);
  EXPECT_EQ(game.TierAmount(3), 0);
  // kPrice - 11 is the largest tier-1 payout, so a tier-1 duplicate pays back less than the chest
  // cost.
  EXPECT_LT(kPrice - 11, kPrice);
}

// The chest's sound comes with the burst of its lid, the evolve's with the pop of the new skin:
// silent before those moments of their clips, sounding just after.
TEST(Chest, TheOpeningAndTheEvolveSoundAtTheirMomentsInTheirClips) {
  const int star = IndexOf(3, "star");
  std::vector<Owned> owned;
  for (const Owned& o : WholeTier(3, 0, true))
    if (o.id != "star") owned.push_back(o);
  // Star holds its five copies from the start. The chest opened first cannot take them away,
  // whichever ball it gives, so the evolve button is there for the second half.
  owned.push_back({"star", 1, false, 5});
  ChestGame game(0, 1, Owning(owned, "star", 3, star));
  engine::AudioSource& chestSound = *SoundManager::Instance->SFX.at(effects::kChest);
  engine::AudioSource& evolveSound = *SoundManager::Instance->SFX.at(effects::kEvolve);

  ASSERT_TRUE(game.Click("BtnChest"));
  // Stops 0.1 s before the burst; the 0.15 s that follow end 0.05 s after it. The evolve below is
  // bracketed in the same way around kEvolvePanelIn.
  game.Seconds(st::kBurst - 0.1f);
  EXPECT_FALSE(chestSound.isPlaying());
  game.Seconds(0.15f);
  EXPECT_TRUE(chestSound.isPlaying());
  // Lets the opening finish and release the chest before the evolve is started.
  ASSERT_TRUE(game.RunUntil([&] { return !game.chest().antiBuy2Times; }, 10.f));

  ASSERT_TRUE(game.PressKind(3, star));
  ASSERT_TRUE(game.CraftShown());
  ASSERT_TRUE(game.Click("BtnEvolve"));
  game.Seconds(st::kEvolvePanelIn - 0.1f);
  EXPECT_FALSE(evolveSound.isPlaying());
  game.Seconds(0.15f);
  EXPECT_TRUE(evolveSound.isPlaying());
}

TEST(Chest, TheFifthCopyShowsTheEvolveButtonAndEvolvingUsesTheCopiesUp) {
  // Every tier-3 kind evolved but star, which holds four copies and is the selected ball.
  const int star = IndexOf(3, "star");
  std::vector<Owned> owned;
  for (const Owned& o : WholeTier(3, 0, true))
    if (o.id != "star") owned.push_back(o);
  owned.push_back({"star", 1, false, 4});
  ChestGame game(0, 60, Owning(owned, "star", 3, star));
  EXPECT_FALSE(game.CraftShown());
  // Always tier 3. The other kinds there are evolved and count as duplicates, so star is the only
  // one that can gain a copy.
  game.chest().drawOdds = [] { return 1; };
  // Star may be drawn late, so up to 60 chests are allowed. Stopping at five keeps the later steps
  // independent of how many it took.
  for (int i = 0; i < 60 && game.Entry("star")["amount"] != 5; ++i) ASSERT_TRUE(game.OpenChest());
  ASSERT_EQ(game.Entry("star")["amount"], 5);
  // The opening selected star: its button shows, the progress balls are all lit.
  EXPECT_EQ(game.select().inventory.tier, 3);
  EXPECT_EQ(game.select().inventory.skin, star);
  EXPECT_TRUE(game.CraftShown());
  game.Seconds(1);
  for (engine::Image* b : game.evolve().MiniBallsEvolve) EXPECT_EQ(b->color, game.theme().actualColor);
  // A tier-4 kind never evolves: the button goes, and comes back with star.
  ASSERT_TRUE(game.PressKind(4, 0));
  EXPECT_FALSE(game.CraftShown());
  ASSERT_TRUE(game.PressKind(3, star));
  EXPECT_TRUE(game.CraftShown());
  // Taken before the evolve, to show below that the balls in the launcher are not swapped while
  // the store is open.
  const std::vector<std::string> launcherBefore = game.LauncherBalls();

  ASSERT_TRUE(game.Click("BtnEvolve"));
  // Read straight after the click: the evolve is stored at the press, with the five copies spent,
  // the license set and level 2 chosen, without waiting for the panel.
  const engine::Json e = game.Entry("star");
  EXPECT_EQ(e["amount"], 0);
  EXPECT_EQ(e["license"], true);
  EXPECT_EQ(e["levelChoosed"], 2);
  EXPECT_EQ(game.Stored()["prefabSelected"]["ID"], "star");
  EXPECT_FALSE(game.CraftShown());
  for (engine::Image* b : game.evolve().MiniBallsEvolve) EXPECT_EQ(b->color, game.evolve().colorStandartMiniballs);
  EXPECT_EQ(game.select().CraftObject->currentState(), "Evolve Panel In");
  EXPECT_EQ(game.LiveChildren(game.select().objEvolve2), std::vector<std::string>{Skin(3, star, 2)});
  // The launcher keeps the skin it had until the next game.
  EXPECT_EQ(game.LauncherBalls(), launcherBefore);
  ASSERT_TRUE(game.Click("BtnEvolveClose"));
  ASSERT_TRUE(game.BackToMenu());
  // Entering the game builds the launcher from the stored selection, which now names the level-2
  // skin.
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(game.LauncherBalls(), std::vector<std::string>{Skin(3, star, 2)});
}

// The store paths around a kind with its five copies: EVOLVE acts only on that kind while it is
// in play, and an evolved kind shows its skin arrow at once.
TEST(Chest, EvolveActsOnlyOnTheChosenKindWithItsCopiesAndShowsItsArrowAtOnce) {
  const int star = IndexOf(3, "star");
  const struct {
    const char* what;
    // Returns void because ASSERT_TRUE needs that. A failed assertion inside leaves only this
    // function, and the test goes on.
    std::function<void(ChestGame&)> before;  // what the player does first
    bool evolves;
  } cases[] = {
      {"star chosen", [](ChestGame&) {}, true},
      {"a tier-4 kind chosen", [](ChestGame& g) { ASSERT_TRUE(g.PressKind(4, 0)); }, false},
      {"the default ball taken", [](ChestGame& g) { ASSERT_TRUE(g.Click("BtnDefault")); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChestGame game(0, 0, Owning({{"star", 1, false, 5}}, "star", 3, star));
    ASSERT_TRUE(game.PressKind(3, star));
    ASSERT_TRUE(game.CraftShown());
    // The kind that the second case presses. It is compared after the click, to show that the
    // evolve did not land on the chosen tier-4 kind instead of star.
    const engine::Json tier4Before = game.Stored()["prefab_Tier4"][0];
    c.before(game);
    game.Seconds(1);
    EXPECT_EQ(game.CraftShown(), c.evolves);
    const engine::Color32 lit = game.theme().actualColor;
    std::size_t litBalls = 0;
    // The second condition keeps unlit balls from being counted should the theme colour equal the
    // unlit colour.
    for (engine::Image* b : game.evolve().MiniBallsEvolve) litBalls += b->color == lit && lit != game.evolve().colorStandartMiniballs;
    EXPECT_EQ(litBalls, c.evolves ? game.evolve().MiniBallsEvolve.size() : 0u) << "the progress shown";
    // Click reports whether the button could be pressed, so in the refusing cases it has to return
    // false and star keeps level 1 and its five copies.
    EXPECT_EQ(game.Click("BtnEvolve"), c.evolves);
    EXPECT_EQ(game.Entry("star")["levelChoosed"], c.evolves ? 2 : 1);
    EXPECT_EQ(game.Entry("star")["amount"], c.evolves ? 0 : 5);
    EXPECT_EQ(game.Stored()["prefab_Tier4"][0], tier4Before) << "the tier-4 kind never evolves";
    if (c.evolves) {
      // The panel shows both skins, the one evolved from and the one evolved to.
      EXPECT_EQ(game.LiveChildren(game.select().objEvolve1), std::vector<std::string>{Skin(3, star, 1)});
      EXPECT_EQ(game.LiveChildren(game.select().objEvolve2), std::vector<std::string>{Skin(3, star, 2)});
      EXPECT_TRUE(game.select().Right_Btn->activeSelf()) << "the arrow back to level 1, without pressing star again";
      EXPECT_FALSE(game.select().Left_Btn->activeSelf());
    }
  }
}

// With no chest stored, the press opens the buy prompt and antiBuy2Times stays set until the
// prompt has gone. The count must stay at 0 and not drop below it.
TEST(Chest, NoChestAsksToBuyAndTheButtonStaysBlockedUntilARelease) {
  ChestGame game(0, 0);
  ASSERT_TRUE(game.Click("BtnChest"));
  EXPECT_TRUE(game.chest().antiBuy2Times);
  EXPECT_EQ(game.chest().buyScreen->currentState(), "Buy Chest In");
  EXPECT_TRUE(game.chest().ad_BTn->activeSelf());
  // The prompt goes and gives the chest back.
  ASSERT_TRUE(game.RunUntil([&] { return !game.chest().antiBuy2Times; }, 5.f));
  EXPECT_EQ(game.Chests(), 0);
}

TEST(Chest, APressDuringAnOpeningOrTwiceInAFrameUsesOneChest) {
  ChestGame game(0, 3);
  // Two calls with no frame between them: the first takes a chest and the second finds the opening
  // already begun, so 3 becomes 2.
  game.chest().PurchaseChest();
  game.chest().PurchaseChest();
  EXPECT_EQ(game.Chests(), 2);
  game.Seconds(1);
  EXPECT_FALSE(game.chest().chest_Btn->activeSelf());
  // Called directly, since the button is hidden by now. The refusal therefore comes from
  // PurchaseChest and does not depend on the button.
  game.chest().PurchaseChest();
  EXPECT_EQ(game.Chests(), 2);
  ASSERT_TRUE(game.RunUntil([&] { return !game.chest().chest->IsPlaying("Open Chest"); }, 10.f));
  EXPECT_TRUE(game.chest().chest_Btn->activeSelf());
  EXPECT_EQ(game.chest().tierToAnimation, 0);
  ASSERT_TRUE(game.OpenChest());
  EXPECT_EQ(game.Chests(), 1);
}

TEST(Store, BuyingWithExactlyThePriceLeavesNothingAndOtherAmountsFail) {
  ChestGame game(kPrice, 0);
  EXPECT_EQ(game.store().coin_Chast->text, std::to_string(kPrice));
  ASSERT_TRUE(game.Click("BtnShop"));
  ASSERT_TRUE(game.Click("BtnBuy1"));
  EXPECT_EQ(game.Coins(), 0);
  EXPECT_EQ(game.Chests(), 1);
  EXPECT_EQ(game.store().chestsInShop->text, "X1");
  EXPECT_EQ(game.store().coinsInShop->text, "0");
  EXPECT_EQ(game.store().buyChest->currentState(), "Chest_Buyed");
  // Too few coins, and any amount but 1 or 5, fail and release the chest.
  for (int amount : {1, 5, 2, 0, -1}) {
    // 1 and 5 are valid amounts, so they get too few coins. The others get 1000, so that their
    // failure comes from the amount.
    PlayerSaves::SetInt("Coins", amount == 1 || amount == 5 ? 10 : 1000);
    // Set by hand so that the check below shows the failed purchase clearing it.
    game.chest().antiBuy2Times = true;
    game.store().BuyChest(amount);
    game.Frame();
    EXPECT_FALSE(game.chest().antiBuy2Times) << amount;
    EXPECT_EQ(game.store().toGetCoins->currentState(), "To Get Balls In") << amount;
    EXPECT_EQ(game.Chests(), 1) << amount;
  }
  // Three coins over the price of five, which must remain after the purchase. The chests go from 1
  // to 1 + 5 = 6.
  PlayerSaves::SetInt("Coins", st::kPriceChest5 + 3);
  ASSERT_TRUE(game.Click("BtnBuy5"));
  EXPECT_EQ(game.Chests(), 6);
  EXPECT_EQ(game.Coins(), 3);
}

TEST(Store, TwoPressesInOneFrameBuyOnceAndForgedOrNegativeCoinsNeverBuy) {
  // Enough coins for three chests, so the second press cannot fail for lack of money. Only one
  // price is taken, which leaves two.
  ChestGame game(3 * kPrice, 0);
  game.store().BuyChest(1);
  game.store().BuyChest(1);
  EXPECT_EQ(game.Chests(), 1);
  EXPECT_EQ(game.Coins(), 2 * kPrice);
  // The block on a second purchase lasts for the frame; without this step the next BuyChest could
  // be turned away for that reason.
  game.Frame();
  // Changed outside the game: the read resets it and nothing is bought with it.
  game.prefs().SetInt("Coins", 9999);
  game.store().BuyChest(5);
  game.Frame();
  EXPECT_EQ(game.Chests(), 1);
  EXPECT_EQ(game.Coins(), 0);
  // This time the value is written through PlayerSaves itself, so it is the negative number that
  // causes the reset and not the way it was stored.
  PlayerSaves::SetInt("Coins", -500);
  game.store().BuyChest(1);
  game.Frame();
  EXPECT_EQ(game.Chests(), 1);
  EXPECT_EQ(game.Coins(), 0) << "a count no game reaches is reset when read";
  PlayerSaves::SetInt("Chests", -3);
  // Clears the block so that PurchaseChest gets as far as reading the count. The negative count
  // reads as 0 and leads to the same prompt as having no chests.
  game.chest().antiBuy2Times = false;
  game.chest().PurchaseChest();
  EXPECT_EQ(game.Chests(), 0);
  EXPECT_EQ(game.chest().buyScreen->currentState(), "Buy Chest In");
}

// A reward pays only when a video was asked for in the store and the store is still open: 7 + 20 =
// 27, and the count stays there through the later rewards.
TEST(Store, TheCoinsVideoPaysTwentyOnceAndOnlyToTheOpenStore) {
  ChestGame game(7, 0);
  ASSERT_TRUE(game.Click("BtnShop"));
  ASSERT_TRUE(game.Click("BtnCoinsVideo"));
  game.ads().PlayRewarded();
  EXPECT_EQ(game.Coins(), 27);
  ASSERT_TRUE(
      game.RunUntil([&] { return game.store().coinsInShop->text == "27" && game.store().coin_Player->text == "27"; }, 3.f));
  // Twice, or a video not asked for here: no coins.
  game.ads().PlayRewarded();
  EXPECT_EQ(game.Coins(), 27);
  // Asked for here, then the store was left before the reward came.
  ASSERT_TRUE(game.Click("BtnCoinsVideo"));
  ASSERT_TRUE(game.Click("BtnShopClose"));
  ASSERT_TRUE(game.BackToMenu());
  // The request was made, but its store has been left, so the reward arrives with nobody to pay.
  game.ads().PlayRewarded();
  EXPECT_EQ(game.Coins(), 27);
  // No video to show: the warning, nothing else.
  ASSERT_TRUE(game.EnterStore());
  game.ads().rewardedAvailable = false;
  ASSERT_TRUE(game.Click("BtnShop"));
  ASSERT_TRUE(game.Click("BtnCoinsVideo"));
  EXPECT_EQ(game.store().internetFeedback->currentState(), "Warning In");
  // No request may stay pending after the warning, or a later reward could be taken as its answer.
  EXPECT_FALSE(game.store().videoPending());
}

// The step grows by one each time: 1, 3, 6, 10, 15. A further step of 6 would give 21, so the
// count ends on its target of 20. With nothing to climb, or a target below the start, the text is
// never written.
TEST(Store, TheCounterClimbsInGrowingStepsAndAnEmptyCountLeavesItsText) {
  ChestGame game;
  engine::Text* t = game.store().coinsRewarded;
  const struct {
    int from, to;
    std::vector<std::string> shown;
  } cases[] = {{0, 20, {"1", "3", "6", "10", "15", "20"}}, {0, 0, {}}, {5, 3, {}}};
  for (const auto& c : cases) {
    // A marker that no count produces, so an untouched text can be told from one that was written.
    t->text = "before";
    AnimationCode::Attach(game.select().gameObject(), c.from, c.to, "", t);
    std::vector<std::string> shown;
    for (int f = 0; f < 60; ++f) {
      game.Frame();
      // Records a text only when it differs from the last one, so a value that stands for several
      // frames is listed once.
      if (t->text != "before" && (shown.empty() || shown.back() != t->text)) shown.push_back(t->text);
    }
    EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to;
    // The counter removes itself when done, also when it had nothing to count. One left behind
    // could still write to the text during the next case.
    EXPECT_EQ(game.scene().FindObjectsOfType<AnimationCode>().size(), 0u);
  }
}

}  // namespace
