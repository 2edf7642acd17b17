#include "app/sim/sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/services/services_scope.h"
#include "app/sim/sim_bot.h"
#include "platform/core/number_parse.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: brickshot-sim --games N --seed S [--max-turns T] [--policy random|aim-low] [--revive]\n");
}

bool ParseInt(const char* text, long long lo, long long hi, long long* out) {
  const std::optional<long long> v = engine::ParseInteger(text, lo, hi, engine::NumberForm::CLibrary);
  if (v) *out = *v;
  return v.has_value();
}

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
  const std::size_t rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(v.size())));
  return v[std::max<std::size_t>(rank, 1) - 1];
}

// Numbers in the summary: whole numbers as integers, others with up to 6 significant digits.
std::string Number(double v) {
  char buf[32];
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace

int RunSimulator(int argc, char** argv) {
  long long games = 1, seed = 1, maxTurns = 500;
  sim::Policy policy = sim::Policy::AimLow;
  bool revive = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--games" && hasValue && ParseInt(argv[i + 1], 1, 1000000, &games)) {
      ++i;
    } else if (a == "--seed" && hasValue && ParseInt(argv[i + 1], 0, (1ll << 62), &seed)) {
      ++i;
    } else if (a == "--max-turns" && hasValue && ParseInt(argv[i + 1], 1, 1000000, &maxTurns)) {
      ++i;
    } else if (a == "--policy" && hasValue && sim::ParsePolicy(argv[i + 1], &policy)) {
      ++i;
    } else if (a == "--revive") {
      revive = true;
    } else {
      std::fprintf(stderr, "brickshot-sim: bad argument \"%s\"\n", a.c_str());
      Usage();
      return 1;
    }
  }

  app::ServicesSetup quiet;
  quiet.logEcho = false;
  app::ServicesScope scope(std::move(quiet));
  std::vector<int> levels;
  double cpu = 0;
  for (long long g = 0; g < games; ++g) {
    sim::BotOptions o;
    o.seed = static_cast<std::uint64_t>(seed + g);
    o.maxTurns = static_cast<int>(maxTurns);
    o.policy = policy;
    o.revive = revive;
    const sim::GameResult r = sim::PlayGame(o);
    levels.push_back(r.level);
    cpu += r.cpu;
    std::printf("{\"seed\":%llu,\"level\":%d,\"turns\":%d,\"balls\":%d,\"bricks\":%d,\"coins\":%d,\"cpu\":%.4f}\n",
                static_cast<unsigned long long>(r.seed), r.level, r.turns, r.balls, r.bricks, r.coins, r.cpu);
    std::fflush(stdout);
  }
  std::printf("{\"games\":%lld,\"medianLevel\":%s,\"p90Level\":%d,\"gamesPerCpuSecond\":%s}\n", games,
              Number(Median(levels)).c_str(), Percentile90(levels), Number(cpu > 0 ? static_cast<double>(games) / cpu : 0).c_str());
  return 0;
}
