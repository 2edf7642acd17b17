#include "app/sim/sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/command_line.h"
#include "app/services/services_scope.h"
#include "app/sim/sim_bot.h"
#include "app/sim/sim_jobs.h"
#include "platform/core/number_parse.h"

namespace {

struct Args {
  long long games = 1;
  std::uint64_t seed = 1;
  long long maxTurns = 500;
  sim::Policy policy = sim::Policy::AimLow;
  bool revive = false;
  int jobs = sim::MachineCores();
  long long shard = 1, shards = 1;  ///< this run plays the shard-th of `shards` equal seed ranges
};

// "I/N", 1 <= I <= N: the I-th of N shards.
bool ParseShard(const std::string& text, long long* shard, long long* shards) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const auto n = engine::ParseInteger(std::string_view(text).substr(slash + 1), 1, 1000000);
  const auto i = n ? engine::ParseInteger(std::string_view(text).substr(0, slash), 1, *n) : std::nullopt;
  if (!i) return false;
  *shard = *i;
  *shards = *n;
  return true;
}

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
  std::optional<long long> jobs;
  cli::AddInteger(app, "--jobs", &jobs, 1, 4096,
                  "Processes playing games at once (default: the machine's cores); the lines are the same for any number");
  app.add_option_function<std::string>(
         "--shard",
         [a](const std::string& text) {
           if (!ParseShard(text, &a->shard, &a->shards)) throw CLI::ValidationError("--shard", "'" + text + "' is not I/N with 1 <= I <= N");
         },
         "Play only the I-th of N equal seed ranges of the games (a cluster job's share; see the README)")
      ->type_name("I/N");
  if (auto rc = cli::Parse(app, argc, argv)) return rc;
  if (jobs) a->jobs = static_cast<int>(*jobs);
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

  // A shard's games: the shard-th of `shards` contiguous ranges, so the shards' lines in order are
  // the whole run's.
  sim::GameRange range;
  range.first = games * (args.shard - 1) / args.shards;
  range.count = games * args.shard / args.shards - range.first;
  auto inServices = [](const std::function<void()>& body) {
    app::ServicesSetup quiet;
    quiet.logEcho = false;
    app::ServicesScope scope(std::move(quiet));
    body();
  };
  auto play = [&](long long g) {
    sim::BotOptions o;
    o.seed = args.seed + static_cast<std::uint64_t>(g);
    o.maxTurns = static_cast<int>(args.maxTurns);
    o.policy = args.policy;
    o.revive = args.revive;
    return sim::PlayGame(o);
  };
  std::vector<int> levels;
  double cpu = 0;
  auto print = [&](const sim::GameResult& r) {
    levels.push_back(r.level);
    cpu += r.cpu;
    std::printf("{\"seed\":%llu,\"level\":%d,\"turns\":%d,\"balls\":%d,\"bricks\":%d,\"coins\":%d,\"cpu\":%.4f}\n",
                static_cast<unsigned long long>(r.seed), r.level, r.turns, r.balls, r.bricks, r.coins, r.cpu);
    std::fflush(stdout);
  };
  if (!sim::PlayGames(range, args.jobs, inServices, play, print)) return cli::kExitFailed;
  const long long played = range.count;
  // A shard's summary covers its own games and says which shard it is.
  const std::string shard = args.shards > 1 ? ",\"shard\":\"" + std::to_string(args.shard) + "/" + std::to_string(args.shards) + "\"" : "";
  std::printf("{\"games\":%lld,\"medianLevel\":%s,\"p90Level\":%d,\"gamesPerCpuSecond\":%s%s}\n", played,
              Number(Median(levels)).c_str(), Percentile90(levels), Number(cpu > 0 ? static_cast<double>(played) / cpu : 0).c_str(),
              shard.c_str());
  return 0;
}
