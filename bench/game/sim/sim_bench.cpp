// The simulator's figure: whole games of the aim-low bot on the real scene, in games per CPU
// second on one core (the same games every run: seeds 1 to 10), beside its yardstick measured in
// the same run: bare Box2D 2.4 stepping 1000 balls over a full board (bench/physics/bare_box2d.h).
// Their product (games per CPU second x bare-Box2D milliseconds per step) stays put when the
// machine is faster or slower. Target: at least 300.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/sim/sim_bot.h"
#include "bench/physics/bare_box2d.h"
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

void BM_BareBox2DStep1000Balls(benchmark::State& state) {
  bench::BareScene s(1000, 1, 8);
  for (auto _ : state) s.Step();
}
BENCHMARK(BM_BareBox2DStep1000Balls)->Unit(benchmark::kMillisecond);

class Figures : public benchmark::ConsoleReporter {
 public:
  double gamesPerCpuSecond = 0, bareMsPerStep = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      if (r.run_name.function_name == "BM_SimulatorGames") {
        const auto it = r.counters.find("games_per_cpu_s");
        if (it != r.counters.end()) gamesPerCpuSecond = it->second;
      } else if (r.run_name.function_name == "BM_BareBox2DStep1000Balls") {
        bareMsPerStep = r.GetAdjustedCPUTime();  // in the run's unit, milliseconds
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Figures f;
  benchmark::RunSpecifiedBenchmarks(&f);
  if (f.gamesPerCpuSecond > 0 && f.bareMsPerStep > 0)
    std::printf("simulator: %.1f games per CPU second x bare Box2D %.3f ms per step (1000 balls) = %.0f (target >= 300)\n",
                f.gamesPerCpuSecond, f.bareMsPerStep, f.gamesPerCpuSecond * f.bareMsPerStep);
  benchmark::Shutdown();
  return 0;
}
