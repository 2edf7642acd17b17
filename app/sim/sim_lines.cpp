/*
 * Turns game results into JSON text: one line for a single game, and one for a whole run. A run's
 * summary is built in two phases: each result is first added to running totals and a list of
 * levels, then the line is computed from them on request. Building the line changes nothing, so it
 * can be asked for at any point, even before the first game.
 */
#include "app/sim/sim_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {

namespace {

// Takes its own copy to sort, so the caller's order stays. An even count averages the middle two:
// {3, 4} gives 3.5.
double Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Nearest rank: the level that 90 percent of the games reached at most.
int Percentile90(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // With 11 games, 9.9 rounds up to rank 10, which is index 9 after sorting.
  const std::size_t rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(v.size())));
  return v[std::max<std::size_t>(rank, 1) - 1];
}

// Whole numbers as integers, others with up to 6 significant digits.
std::string Number(double v) {
  char buf[32];
  if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace

std::string GameLine(const GameResult& r) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"type\":\"game\",\"seed\":%llu,\"outcome\":\"%s\",\"level\":%d,\"turns\":%d,\"balls\":%d,\"bricks\":%d,"
                "\"coins\":%d,\"longestTurn\":%.2f,\"meanTurn\":%.2f,\"cpu\":%.4f}",
                static_cast<unsigned long long>(r.seed), OutcomeName(r.outcome), r.level, r.turns, r.balls, r.bricks, r.coins,
                static_cast<double>(r.longestTurn), r.turns > 0 ? static_cast<double>(r.turnSeconds) / r.turns : 0.0, r.cpu);
  return buf;
}

void Summary::Add(const GameResult& r) {
  levels_.push_back(r.level);
  ++histogram_[r.level];
  // The outcome's numeric value is the index, so it must stay within the three slots of the array.
  ++outcomes_[static_cast<int>(r.outcome)];
  cpu_ += r.cpu;
  frames_.Merge(r.frameCost);
}

std::string Summary::Line(const std::string& extra) const {
  const double games = static_cast<double>(levels_.size());
  std::string histogram;
  // The map yields levels in ascending order; levels 5, 3, 3 become "3":2,"5":1. Keys are quoted
  // because JSON member names must be strings.
  for (const auto& [level, count] : histogram_)
    histogram += (histogram.empty() ? "" : ",") + ("\"" + std::to_string(level) + "\":" + std::to_string(count));
  std::string line = "{\"type\":\"summary\",\"formatVersion\":" + std::to_string(kFormatVersion) + ",\"games\":" + Number(games) +
                     ",\"lost\":" + std::to_string(outcomes_[static_cast<int>(Outcome::Lost)]) +
                     ",\"capped\":" + std::to_string(outcomes_[static_cast<int>(Outcome::Capped)]) +
                     ",\"stuck\":" + std::to_string(outcomes_[static_cast<int>(Outcome::Stuck)]) +
                     ",\"medianLevel\":" + Number(Median(levels_)) + ",\"p90Level\":" + std::to_string(Percentile90(levels_)) +
                     ",\"levelHistogram\":{" + histogram + "}" + ",\"frames\":" + std::to_string(frames_.frames) +
                     ",\"frameMs\":{\"mean\":" + Number(frames_.MeanMs()) + ",\"p50\":" + Number(frames_.QuantileMs(0.5)) +
                     ",\"p99\":" + Number(frames_.QuantileMs(0.99)) + ",\"max\":" + Number(frames_.maxMs) +
                     "},\"gamesPerCpuSecond\":" + Number(cpu_ > 0 ? games / cpu_ : 0) + extra + "}";
  return line;
}

}  // namespace sim
