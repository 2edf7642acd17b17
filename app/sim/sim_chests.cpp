/*
 * Opens chests one after another on an inventory built in memory and reports what they gave. Each
 * chest draws a tier, then an entry of that tier, and ends as either a copy for the inventory or a
 * coin payout. Copies change the entries that later draws look at, so the chests must run in
 * order. Along the way two milestones are noted at the first chest that reaches them, and the
 * totals per tier become the JSON at the end.
 */
#include "app/sim/sim_chests.h"

#include <algorithm>
#include <array>
#include <climits>

#include "game/collection/chest_draw.h"
#include "game/collection/inventory.h"
#include "game/scene/ball_catalogue.h"
#include "game/scene/store_tuning.h"
#include "platform/core/random.h"
#include "platform/storage/json.h"

namespace sim {

namespace {

namespace st = store_tuning;

// A snapshot taken at one chest; kind stays empty for the milestone that no single ball stands
// for.
struct Milestone {
  long long chests = 0;  // 0: not reached
  long long paidBack = 0;
  std::string kind;
};

engine::Json MilestoneJson(const Milestone& m) {
  // An unreached milestone appears as null in the report.
  if (m.chests == 0) return nullptr;
  // Coins the chests cost, bought one by one and in fives, and what duplicates paid back by then.
  const long long fives = (m.chests + 4) / 5;
  engine::Json j = {{"chests", m.chests},
                    {"coins", m.chests * st::kPriceChest},
                    {"coinsInFives", fives * st::kPriceChest5},
                    {"paidBack", m.paidBack}};
  if (!m.kind.empty()) j["kind"] = m.kind;
  return j;
}

}  // namespace

std::string ChestReport(long long chests, std::uint64_t seed) {
  // Seeding comes before the first draw, so that a seed gives the same report again.
  engine::Random::Seed(seed);
  const scene::BallCatalogue& catalogue = scene::AuthoredCatalogue();
  const int amountNeeded = catalogue.amountItemNecessary;
  std::array<TypeBallList, 3> tiers;
  for (int t = 0; t < 3; ++t)
    for (const scene::BallKind& k : catalogue.tiers[static_cast<std::size_t>(t)]) {
      // New entries that start at the catalogue's first-run level, so the player's saved inventory
      // plays no part.
      auto e = std::make_shared<TypeBall>();
      e->ID = k.id;
      e->levelChoosed = k.firstRunLevel;
      tiers[static_cast<std::size_t>(t)].push_back(std::move(e));
    }
  // An entry counts as owned once its level is above 0.
  auto allTier1Owned = [&] {
    return std::all_of(tiers[0].begin(), tiers[0].end(), [](const TypeBallRef& e) { return e->levelChoosed > 0; });
  };

  struct Payouts {
    long long count = 0, total = 0;
    // The extremes start reversed so that the first payout replaces both; a tier without payouts
    // reports null instead of them.
    int min = INT_MAX, max = INT_MIN;
  };
  std::array<Payouts, 3> payouts;
  std::array<long long, 3> drawn{};
  Milestone owned, evolve;
  long long paidBack = 0;
  for (long long n = 1; n <= chests; ++n) {
    // Tiers are numbered from 1 to 3 while the arrays start at 0, hence the tier - 1 below.
    const int tier = chest_draw::TierOf(chest_draw::DrawOdds(), st::kPercentage3, st::kPercentage2);
    TypeBallList& list = tiers[static_cast<std::size_t>(tier - 1)];
    const int index = chest_draw::DrawIndex(list, tier);
    // A negative index ends the run before this chest is added to the drawn counts.
    if (index < 0) break;
    ++drawn[static_cast<std::size_t>(tier - 1)];
    TypeBall& e = *list[static_cast<std::size_t>(index)];
    // A chest does one or the other: a copy raises the amount and sets the level to 1, and
    // anything else pays coins and leaves the entry alone.
    if (chest_draw::IsCopy(e, amountNeeded)) {
      e.amount += 1;
      e.levelChoosed = 1;
    } else {
      const int paid = chest_draw::DrawPayout(tier, st::kPriceChest);
      Payouts& p = payouts[static_cast<std::size_t>(tier - 1)];
      ++p.count;
      p.total += paid;
      p.min = std::min(p.min, paid);
      p.max = std::max(p.max, paid);
      paidBack += paid;
    }
    // Checked after the payout, so paidBack includes this chest's coins. The test for 0 keeps the
    // first chest that qualified.
    if (owned.chests == 0 && allTier1Owned()) owned = {n, paidBack, ""};
    if (evolve.chests == 0 && e.amount >= amountNeeded) evolve = {n, paidBack, e.ID};
  }

  engine::Json byTier = engine::Json::object();
  for (int t = 0; t < 3; ++t) {
    const Payouts& p = payouts[static_cast<std::size_t>(t)];
    // The range's upper end is exclusive, so the report subtracts 1: from 10 up to 21 is printed
    // as [10,20].
    const auto range = chest_draw::Payout(t + 1, st::kPriceChest);
    byTier[std::to_string(t + 1)] = {
        {"chests", drawn[static_cast<std::size_t>(t)]},
        {"duplicates", p.count},
        {"coins", p.total},
        {"min", p.count ? engine::Json(p.min) : engine::Json(nullptr)},
        {"max", p.count ? engine::Json(p.max) : engine::Json(nullptr)},
        {"mean", p.count ? engine::Json(static_cast<double>(p.total) / static_cast<double>(p.count)) : engine::Json(nullptr)},
        {"range", engine::Json::array({range.from, range.upTo - 1})}};
  }
  engine::Json report = {{"type", "chests"},
                         {"formatVersion", 1},
                         {"chests", chests},
                         {"seed", seed},
                         {"priceChest", st::kPriceChest},
                         {"priceChest5", st::kPriceChest5},
                         {"untilEveryTier1Owned", MilestoneJson(owned)},
                         {"untilFirstCouldEvolve", MilestoneJson(evolve)},
                         {"payouts", byTier}};
  return engine::DumpCompact(report);
}

}  // namespace sim
