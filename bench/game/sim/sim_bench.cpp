// The simulator's figure: whole games of the aim-low bot on the real scene, in games per CPU
// second on one core (the same games every run: seeds 1 to 10). Target: three times what it was
// before the ball path and the silent profile timers (about 11.8 on a quiet machine).
#include <benchmark/benchmark.h>

#include "app/sim/sim_bot.h"
#include "platform/core/log.h"

namespace {

void BM_SimulatorGames(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const int games = static_cast<int>(state.range(0));
  double cpu = 0;
  long long played = 0, turns = 0;
  for (auto _ : state) {
    for (int g = 0; g < games; ++g) {
      sim::BotOptions o;
      o.seed = static_cast<std::uint64_t>(1 + g);
      o.policy = sim::Policy::AimLow;
      const sim::GameResult r = sim::PlayGame(o);
      cpu += r.cpu;
      turns += r.turns;
      ++played;
    }
  }
  state.counters["games_per_cpu_s"] = cpu > 0 ? static_cast<double>(played) / cpu : 0;
  state.counters["turns_per_game"] = played ? static_cast<double>(turns) / static_cast<double>(played) : 0;
}
BENCHMARK(BM_SimulatorGames)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
