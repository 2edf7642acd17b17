// What a turn writes to the store's file, with every commit on the spot (write_behind:0, as the
// game did) and with the commits on a writer thread, a frame's writes in one (write_behind:1).
// Plays turns of a new game on a fresh SQLite file, headless. Per turn: the commits (each one
// fdatasync of the WAL journal), the bytes the WAL grew by, and the worst wall times of the
// frames that write: the shot (press, pull and the release, three frames) and the frame in which
// the turn ends, against the worst of the other frames.
// Targets: one commit for the board at a turn's end beside the aim's at the release, a few KB
// (a page of SqlitePreferenceStore::kPageSize for each, with the best level's page at the end),
// and no writing frame slower than the others by a disk sync.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/headless/game_session.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/platform/storage/counting_store.h"

namespace {

namespace fs = std::filesystem;
constexpr int kTurns = 10;

using engine::testing::CountingStore;

std::uintmax_t WalBytes(const fs::path& dir) {
  std::error_code ec;
  const auto n = fs::file_size(dir / (std::string(engine::SqlitePreferenceStore::kFileName) + "-wal"), ec);
  return ec ? 0 : n;
}

void BM_TurnWrites(benchmark::State& state) {
  const bool writeBehind = state.range(0) != 0;
  engine::Log::SetEcho(false);
  const fs::path dir = fs::temp_directory_path() / "brickshot-bench-turn-writes";
  double commits = 0, bytes = 0, worstShot = 0, worstEnd = 0, worstOther = 0;
  int turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto disk = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
    CountingStore counted(*disk);
    headless::SessionOptions so;
    so.prefs = &counted;
    so.writeBehind = writeBehind;
    auto g = std::make_unique<headless::GameSession>(so);
    g->Frame();
    if (!g->EnterGame() || !g->RunUntilWaiting()) {
      state.SkipWithError("the game did not start");
      return;
    }
    g->FlushPreferences();
    const long long commits0 = counted.commits();
    const std::uintmax_t wal0 = WalBytes(dir);
    state.ResumeTiming();
    for (int t = 0; t < kTurns; ++t) {
      const auto s0 = std::chrono::steady_clock::now();
      if (!g->Shoot({-0.7f + 0.15f * static_cast<float>(t), 1.f})) {
        state.SkipWithError("a shot was refused");
        return;
      }
      worstShot = std::max(worstShot, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count());
      // A turn lasts seconds at play speed, the writer is done long before its end: headless
      // frames come faster than commits, so the writer is let finish as it would have.
      g->FlushPreferences();
      for (int f = 0; f < 60 * 120 && g->launcher().StateBall != WAITING && g->launcher().StateBall != GAMEOVER; ++f) {
        const auto before = g->launcher().StateBall;
        const auto t0 = std::chrono::steady_clock::now();
        g->Frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        double& worst = g->launcher().StateBall != before ? worstEnd : worstOther;
        worst = std::max(worst, ms);
      }
      g->FlushPreferences();
      if (g->launcher().StateBall == GAMEOVER) break;
      ++turns;
    }
    g->FlushPreferences();
    commits += static_cast<double>(counted.commits() - commits0);
    bytes += static_cast<double>(WalBytes(dir) - wal0);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  if (turns == 0) {
    state.SkipWithError("no turn was played");
    return;
  }
  state.counters["commits_per_turn"] = commits / turns;
  state.counters["wal_kb_per_turn"] = bytes / 1024.0 / turns;
  state.counters["worst_shot_ms"] = worstShot;
  state.counters["worst_turn_end_frame_ms"] = worstEnd;
  state.counters["worst_other_frame_ms"] = worstOther;
  fs::remove_all(dir);
}
BENCHMARK(BM_TurnWrites)->Arg(0)->Arg(1)->ArgName("write_behind")->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
