// What the store draws from the rules' numbers, played through the real store: each kind's copies
// on its button as they climb to evolving, the evolve panel naming the kind, and an offer the
// coins do not reach greyed while its press still reaches the rules.
#include <gtest/gtest.h>

#include <functional>

#include "game/collection/store.h"
#include "platform/core/object.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/collection/chest_fixture.h"

namespace {

using chest_test::ChestGame;
using chest_test::WholeTier;
using collection_test::AuthoredInventory;
using collection_test::IndexOf;
using collection_test::Owned;
namespace st = store_tuning;

engine::Object* Under(engine::Object* root, const std::string& name) {
  std::function<engine::Object*(engine::Object*)> walk = [&](engine::Object* o) -> engine::Object* {
    if (o->name == name) return o;
    for (const auto& c : o->children())
      if (engine::Object* f = walk(c.get())) return f;
    return nullptr;
  };
  engine::Object* found = walk(root);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

std::string Copies(ChestGame& game, int tier, int index) {
  engine::Object* pill = game.KindButton(tier, index)->FindChild("Copies");
  if (!pill || !pill->activeSelf()) return "";
  return pill->FindChild("Text")->GetComponent<engine::Text>()->text;
}

TEST(StoreLooks, CopiesClimbOnTheKindsButtonAndTheEvolvePanelNamesTheKind) {
  // Every tier-3 kind evolved but star, which holds four copies; tier 2's first kind not owned.
  const int star = IndexOf(3, "star");
  std::vector<Owned> owned;
  for (const Owned& o : WholeTier(3, 0, true))
    if (o.id != "star") owned.push_back(o);
  owned.push_back({"star", 1, false, 4});
  ChestGame game(0, 60, InventoryToJson(AuthoredInventory(owned, "star", 3, star)));
  game.Frames(2);
  EXPECT_EQ(Copies(game, 3, star), "4/5");
  EXPECT_EQ(Copies(game, 3, star == 0 ? 1 : 0), "0/5") << "an evolved kind starts again";
  EXPECT_EQ(Copies(game, 2, 0), "") << "a kind not owned shows no count";

  game.chest().drawOdds = [] { return 1; };
  for (int i = 0; i < 60 && game.Entry("star")["amount"] != 5; ++i) ASSERT_TRUE(game.OpenChest());
  game.Frames(1);
  EXPECT_EQ(Copies(game, 3, star), "5/5");

  ASSERT_TRUE(game.PressKind(3, star));
  ASSERT_TRUE(game.Click("BtnEvolve"));
  engine::Object* panel = Under(game.refs().storeScreen, "EvolvePanel")->FindChild("Panel");
  engine::Object* burst = panel->FindChild("Burst");
  game.Seconds(st::kEvolvePanelIn - 0.1f);
  EXPECT_LT(burst->alpha, 0.05f) << "the rays wait for the new skin to pop";
  game.Seconds(st::kShowEvolution);
  EXPECT_GT(burst->alpha, 0.5f);
  EXPECT_EQ(panel->FindChild("Name")->GetComponent<engine::Text>()->text, "STAR");
  EXPECT_EQ(Copies(game, 3, star), "0/5");
}

TEST(StoreLooks, AnOfferTheCoinsDoNotReachGreysAndItsPressStillGetsTheRulesAnswer) {
  ChestGame game(st::kPriceChest + 20, 0);
  ASSERT_TRUE(game.Click("BtnShop"));
  game.Seconds(2.f);  // the shop's coins have counted up
  engine::Object* shop = Under(game.refs().storeScreen, "CoinShop");
  engine::Image* one = Under(shop, "BtnBuy1")->GetComponent<engine::Image>();
  engine::Image* five = Under(shop, "BtnBuy5")->GetComponent<engine::Image>();
  EXPECT_NE(one->color, five->color) << "one chest is in reach, five are not";
  const engine::Color32 inReach = one->color, short_ = five->color;

  ASSERT_TRUE(game.Click("BtnBuy5"));
  game.Frames(1);
  EXPECT_EQ(game.refs().store->toGetCoins->currentState(), "To Get Balls In");
  EXPECT_EQ(PlayerSaves::GetInt("Coins"), st::kPriceChest + 20);

  ASSERT_TRUE(game.Click("BtnBuy1"));
  game.Seconds(2.f);
  EXPECT_EQ(PlayerSaves::GetInt("Coins"), 20);
  EXPECT_EQ(one->color, short_) << "after buying, the coins left do not reach one chest";
  EXPECT_NE(inReach, short_);
}

}  // namespace
