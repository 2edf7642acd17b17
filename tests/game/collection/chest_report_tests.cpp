// The simulator's chest economy report: the game's own draws, so a seed gives the same figures,
// and every pay-out lies in its tier's range.
#include <gtest/gtest.h>

#include "app/sim/sim_chests.h"
#include "game/collection/chest_draw.h"
#include "game/scene/store_tuning.h"
#include "platform/storage/json.h"

namespace {

TEST(ChestReport, ASeedGivesTheSameFiguresAndPayoutsStayInTheirRanges) {
  const std::string text = sim::ChestReport(1000, 7);
  EXPECT_EQ(sim::ChestReport(1000, 7), text);
  EXPECT_NE(sim::ChestReport(1000, 8), text);
  const auto j = engine::ParseJson(text);
  ASSERT_TRUE(j.has_value());
  long long drawn = 0;
  for (int tier = 1; tier <= 3; ++tier) {
    const engine::Json& p = (*j)["payouts"][std::to_string(tier)];
    drawn += p["chests"].get<long long>();
    const auto range = chest_draw::Payout(tier, store_tuning::kPriceChest);
    ASSERT_GT(p["duplicates"].get<int>(), 0) << tier;
    EXPECT_GE(p["min"].get<int>(), range.from) << tier;
    EXPECT_LT(p["max"].get<int>(), range.upTo) << tier;
  }
  EXPECT_EQ(drawn, 1000);
  // Six tier-1 kinds to own need six chests at least; a kind needs five copies to evolve.
  EXPECT_GE((*j)["untilEveryTier1Owned"]["chests"].get<int>(), 6);
  EXPECT_GE((*j)["untilFirstCouldEvolve"]["chests"].get<int>(), 5);
  EXPECT_TRUE((*j)["untilFirstCouldEvolve"]["kind"].is_string());
  // Too few chests to get there: null.
  EXPECT_TRUE(engine::ParseJson(sim::ChestReport(3, 7)).value()["untilFirstCouldEvolve"].is_null());
}

}  // namespace
