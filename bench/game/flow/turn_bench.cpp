// One turn of the real scene, headless: level 217 with 217 balls (the "CheckPoint" 217 start) over
// a full board of seven rows of six bricks. Reports the turn's length in the game's real time (the
// frames a player would watch at 60 per second, speed-up included) against the CPU time the
// headless run needs for it. Target: at least 50 times faster than real time on one core.
// A run that shoots no turn (the shot refused, no ball ever in the air) is an error, and the
// program then exits with 1: a figure of nothing is no figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "app/headless/game_session.h"
#include "game/board/level_manager.h"
#include "game/flow/game_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace {

constexpr int kLevel = 217;
constexpr int kBalls = 217;
constexpr int kRows = 7;  // one more after the turn is eight: the fullest board a turn starts on
constexpr int kBrickLife = 217;

// The stored game a player at level 217 would continue, seven rows deep. Solid: every cell a
// square brick, so the balls bounce straight back off the lowest row. Generated: rows the way the
// row generator draws them (an extra-ball pickup, then each other cell a brick with even odds,
// half of them triangles), fixed by a seed, so the balls find gaps and bounce among the rows.
std::string FullBoard(bool generated) {
  std::mt19937 rng(217);
  SaveGameData r;
  for (int i = 0; i < kRows; ++i) {
    GridsState row;
    const int pickup = generated ? static_cast<int>(rng() % kRowCells) : -1;
    for (int j = 0; j < kRowCells; ++j) {
      const auto k = static_cast<std::size_t>(j);
      int code = 0;
      if (j == pickup) code = kCellNewBall;
      else if (generated) code = rng() % 2 ? (rng() % 2 ? 0 : 1 + static_cast<int>(rng() % 4)) : kCellEmpty;
      const bool brick = IsBrickCode(code);
      row.typeBrick[k] = code;
      row.totalLifeBrick[k] = brick ? kBrickLife : 0;
      row.lifeBrick[k] = brick ? kBrickLife : 0;
    }
    r.gridList.push_back(row);
  }
  r.ballsAmount = kBalls;
  r.level = kLevel;
  return ToJsonText(r);
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_TurnAtLevel217(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double realSum = 0, gameSum = 0, cpuSum = 0;
  int framesSum = 0;
  double maxFlying = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<headless::GameSession>();
    headless::GameSession& g = *session;
    PlayerSaves::SetString("Json", FullBoard(state.range(0) != 0));
    g.Frame();
    // Until the transition into the game is over the launcher waits but takes no aim.
    g.EnterGame();
    if (!g.Settled(GAMING) || static_cast<int>(g.launcher().allBalls.size()) != kBalls || !LevelManager::Instance ||
        LevelManager::Instance->Level != kLevel) {
      state.SkipWithError("the level-217 game did not start");
      break;
    }
    state.ResumeTiming();

    const double cpu0 = CpuSeconds();
    const double game0 = engine::Time::time();
    // The flat shot keeps every ball in the air longest: it climbs at a tenth of its speed.
    g.Shoot(state.range(1) ? engine::Vec2{1, 0.01f} : engine::Vec2{0.35f, 1});
    int frames = 3;
    if (g.launcher().StateBall == WAITING) {
      state.SkipWithError("the shot was not taken: no turn to measure");
      break;
    }
    while (g.launcher().StateBall != WAITING && g.launcher().StateBall != GAMEOVER && frames < 60 * 600) {
      g.Frame();
      ++frames;
      if (frames % 30 == 0) {
        state.PauseTiming();
        int flying = 0;
        for (Ball* b : g.launcher().allBalls) flying += b->StateInstanceBall == EnumStateEachBall::PLAYING;
        if (flying > maxFlying) maxFlying = flying;
        state.ResumeTiming();
      }
    }
    const double cpu = CpuSeconds() - cpu0;
    if (g.launcher().StateBall != WAITING) {
      state.SkipWithError("the turn did not end within ten minutes of play");
      break;
    }

    state.PauseTiming();
    realSum += frames * static_cast<double>(headless::kFrameDt);
    gameSum += engine::Time::time() - game0;
    cpuSum += cpu;
    framesSum += frames;
    session.reset();
    state.ResumeTiming();
  }
  engine::Log::SetEcho(true);
  if (state.error_occurred()) return;
  if (maxFlying == 0) return state.SkipWithError("no ball was ever in the air: the turn measured nothing");
  const double n = static_cast<double>(state.iterations());
  state.counters["turn_real_s"] = realSum / n;
  state.counters["turn_game_s"] = gameSum / n;
  state.counters["turn_cpu_s"] = cpuSum / n;
  state.counters["frames"] = framesSum / n;
  state.counters["max_in_flight"] = maxFlying;
  state.counters["x_real_time"] = cpuSum > 0 ? realSum / cpuSum : 0;
}
// Arguments: board (0 solid rows, 1 generated rows), shot (0 steep, 1 flat).
BENCHMARK(BM_TurnAtLevel217)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints as the console does and remembers whether any run failed.
class FailingReporter : public benchmark::ConsoleReporter {
 public:
  bool failed = false;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) failed = failed || r.error_occurred;
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FailingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
