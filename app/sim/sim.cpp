#include "app/sim/sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/command_line.h"
#include "app/services/services_scope.h"
#include "app/sim/sim_bot.h"

namespace {

struct Args {
  long long games = 1;
  std::uint64_t seed = 1;
  long long maxTurns = 500;
  sim::Policy policy = sim::Policy::AimLow;
  bool revive = false;
};

// nullopt: go on; otherwise the exit code (help, version, a wrong command line).
std::optional<int> ParseCommandLine(int argc, char** argv, Args* a) {
  CLI::App app{"A bot plays whole games headless on the real scene and prints one JSON line per game,\n"
               "then a summary line (the format: docs/formats.md)."};
  cli::Configure(app, "brickshot-sim");
  std::optional<long long> games, maxTurns;
  std::optional<std::uint64_t> seed;
  cli::AddInteger(app, "--games", &games, 1, 1000000, "Games to play (default 1)");
  cli::AddUnsigned(app, "--seed", &seed, "Seed of the first game; game i plays seed + i (default 1)");
  cli::AddInteger(app, "--max-turns", &maxTurns, 1, 1000000, "Shots after which a game stops (default 500)");
  app.add_option_function<std::string>(
         "--policy",
         [a](const std::string& name) {
           if (!sim::ParsePolicy(name, &a->policy)) throw CLI::ValidationError("--policy", "'" + name + "' is not random or aim-low");
         },
         "How the bot aims: aim-low (default: flat shots to either side) or random")
      ->type_name("NAME");
  app.add_flag("--revive", a->revive, "Watch the revival video instead of declining it");
  if (auto rc = cli::Parse(app, argc, argv)) return rc;
  if (games) a->games = *games;
  if (seed) a->seed = *seed;
  if (maxTurns) a->maxTurns = *maxTurns;
  return std::nullopt;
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
  Args args;
  if (auto rc = ParseCommandLine(argc, argv, &args)) return *rc;
  const long long games = args.games;

  app::ServicesSetup quiet;
  quiet.logEcho = false;
  app::ServicesScope scope(std::move(quiet));
  std::vector<int> levels;
  double cpu = 0;
  for (long long g = 0; g < games; ++g) {
    sim::BotOptions o;
    o.seed = args.seed + static_cast<std::uint64_t>(g);
    o.maxTurns = static_cast<int>(args.maxTurns);
    o.policy = args.policy;
    o.revive = args.revive;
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
