/*
 * Turns the command line into a run: either one chest report or a range of bot games whose results
 * are printed and summed. RunSimulator computes the range and hands PlayGames three callbacks: one
 * sets up quiet services, one plays a game by its index, and one prints and adds up a result. The
 * result callback gets the games in index order, so the output does not depend on the number of
 * jobs. The summary is written last, and only if PlayGames succeeded.
 */
#include "app/sim/sim.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/command_line.h"
#include "app/services/services_scope.h"
#include "app/sim/sim_bot.h"
#include "app/sim/sim_chests.h"
#include "app/sim/sim_jobs.h"
#include "app/sim/sim_lines.h"
#include "platform/core/number_parse.h"

namespace {

// These values hold for options that are not given, since ParseCommandLine overwrites only those
// it finds.
struct Args {
  long long games = 1;
  std::uint64_t seed = 1;
  long long maxTurns = 500;
  sim::Policy policy = sim::Policy::AimLow;
  bool revive = false;
  int jobs = sim::MachineCores();
  long long chests = 0;             ///< > 0: the chest economy report instead of games
  long long shard = 1, shards = 1;  ///< this run plays the shard-th of `shards` equal seed ranges
  bool summaryOnly = false;
};

// "I/N", 1 <= I <= N: the I-th of N shards.
bool ParseShard(const std::string& text, long long* shard, long long* shards) {
  // The outputs are written only once both numbers are valid, so a rejected text leaves them as
  // they were.
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  // N is read first because it is the upper limit for I: "3/8" gives shard 3 of 8, while "9/8"
  // fails as 9 lies outside 1 to 8.
  const auto n = engine::ParseInteger(std::string_view(text).substr(slash + 1), 1, 1000000);
  const auto i = n ? engine::ParseInteger(std::string_view(text).substr(0, slash), 1, *n) : std::nullopt;
  if (!i) return false;
  *shard = *i;
  *shards = *n;
  return true;
}

// nullopt: go on; otherwise the exit code (help, version, a wrong command line).
std::optional<int> ParseCommandLine(int argc, char** argv, Args* a) {
  CLI::App app{
      "A bot plays whole games headless on the real scene and prints one JSON line per game,\n"
      "then a summary line (the format: docs/formats.md)."};
  cli::Configure(app, "brickshot-sim");
  // Optionals tell an absent option from a given one, so the defaults stay in Args alone.
  std::optional<long long> games, maxTurns;
  std::optional<std::uint64_t> seed;
  cli::AddInteger(app, "--games", &games, 1, 1000000, "Games to play (default 1)");
  cli::AddUnsigned(app, "--seed", &seed, "Seed of the first game; game i plays seed + i (default 1)");
  cli::AddInteger(app, "--max-turns", &maxTurns, 1, 1000000, "Shots after which a game stops (default 500)");
  app.add_option_function<std::string>(
         "--policy",
         [a](const std::string& name) {
           // Runs during parsing and writes straight into *a. Throwing ValidationError makes CLI11
           // treat the name as a wrong command line.
           if (!sim::ParsePolicy(name, &a->policy))
             throw CLI::ValidationError("--policy", "'" + name + "' is not random or aim-low");
         },
         "How the bot aims: aim-low (default: flat shots to either side) or random")
      ->type_name("NAME");
  app.add_flag("--revive", a->revive, "Watch the revival video instead of declining it");
  std::optional<long long> chests;
  cli::AddInteger(app, "--chests", &chests, 1, 100000000,
                  "Open N chests from the first-run inventory with the game's draw code and print what they gave as JSON");
  std::optional<long long> jobs;
  cli::AddInteger(app, "--jobs", &jobs, 1, 4096,
                  "Processes playing games at once (default: the machine's cores); the lines are the same for any number");
  app.add_option_function<std::string>(
         "--shard",
         [a](const std::string& text) {
           if (!ParseShard(text, &a->shard, &a->shards))
             throw CLI::ValidationError("--shard", "'" + text + "' is not I/N with 1 <= I <= N");
         },
         "Play only the I-th of N equal seed ranges of the games (a cluster job's share; see the README)")
      ->type_name("I/N");
  app.add_flag("--summary-only", a->summaryOnly, "Print the summary line only, on standard error, not a line per game");
  // Returns before the copies below, so help or a wrong command line ends the run without them.
  if (auto rc = cli::Parse(app, argc, argv)) return rc;
  // The option's upper limit of 4096 keeps this value within an int.
  if (jobs) a->jobs = static_cast<int>(*jobs);
  if (games) a->games = *games;
  if (seed) a->seed = *seed;
  if (maxTurns) a->maxTurns = *maxTurns;
  if (chests) a->chests = *chests;
  return std::nullopt;
}

}  // namespace

int RunSimulator(int argc, char** argv) {
  Args args;
  if (auto rc = ParseCommandLine(argc, argv, &args)) return *rc;
  const long long games = args.games;
  // Chest mode comes first and ignores the games, shard, policy and jobs options; it uses only the
  // chest count and the seed.
  if (args.chests > 0) {
    app::ServicesSetup quiet;
    quiet.logEcho = false;
    app::ServicesScope scope(std::move(quiet));
    std::printf("%s\n", sim::ChestReport(args.chests, args.seed).c_str());
    return 0;
  }

  // A shard's games: the shard-th of `shards` contiguous ranges, so the shards' lines in order are
  // the whole run's.
  sim::GameRange range;
  // Multiplying before dividing spreads the remainder and leaves no gap between shards. 10 games
  // in 3 shards give first 0, 3 and 6 with counts 3, 3 and 4. With more shards than games some
  // counts are 0, and such a shard still prints its summary. The product is at most 10^12, well
  // within long long.
  range.first = games * (args.shard - 1) / args.shards;
  range.count = games * args.shard / args.shards - range.first;
  // The scope must live as long as the body, which is why the body is passed in. PlayGames calls
  // this in the process that plays, so each worker sets up services of its own after the fork.
  auto inServices = [](const std::function<void()>& body) {
    app::ServicesSetup quiet;
    quiet.logEcho = false;
    app::ServicesScope scope(std::move(quiet));
    body();
  };
  // g counts from the start of the whole run, not of the shard, so a game gets the same seed
  // however the run is split. With seed 1, game 3 plays seed 4 in any shard.
  auto play = [&](long long g) {
    sim::BotOptions o;
    o.seed = args.seed + static_cast<std::uint64_t>(g);
    o.maxTurns = static_cast<int>(args.maxTurns);
    o.policy = args.policy;
    o.revive = args.revive;
    return sim::PlayGame(o);
  };
  sim::Summary summary;
  // Runs in the parent process even when workers play, so one Summary sees all the results.
  // Flushing after each line lets a reader follow a long run.
  auto print = [&](const sim::GameResult& r) {
    summary.Add(r);
    if (args.summaryOnly) return;
    std::printf("%s\n", sim::GameLine(r).c_str());
    std::fflush(stdout);
  };
  // On failure some game lines may already be out, but no summary follows them.
  if (!sim::PlayGames(range, args.jobs, inServices, play, print)) return cli::kExitFailed;
  // A shard's summary covers its own games and says which shard it is.
  const std::string shard =
      args.shards > 1 ? ",\"shard\":\"" + std::to_string(args.shard) + "/" + std::to_string(args.shards) + "\"" : "";
  // With --summary-only the summary is all there is, and it goes where a terminal shows it even
  // when standard output is piped away.
  std::fprintf(args.summaryOnly ? stderr : stdout, "%s\n", summary.Line(shard).c_str());
  return 0;
}
