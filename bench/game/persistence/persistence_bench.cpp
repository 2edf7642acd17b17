// Cost of the guarded store: a guarded write is four committed changes (note, value, tag, note
// removed), so on the SQLite file it is bounded by the disk's sync time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/sqlite_preference_store.h"

namespace {

SaveGameData FullBoard() {
  SaveGameData r;
  for (int i = 0; i < 9; ++i) r.gridList.push_back({{0, 1, -1, 6, 2, 0}, {40, 40, 0, 0, 80, 40}, {31, 7, 0, 0, 80, 12}});
  r.ballPosition = {-312.456f, 0.f};
  r.direction = {0.3713907f, 0.9284767f};
  r.ballsAmount = 57;
  r.level = 60;
  return r;
}

std::unique_ptr<engine::PreferenceStore> MakeStore(bool file) {
  if (!file) return std::make_unique<engine::InMemoryPreferenceStore>();
  const auto dir = std::filesystem::temp_directory_path() / "brickshot-bench-persistence";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
}

void BM_GuardedSetInt(benchmark::State& state) {
  auto store = MakeStore(state.range(0) != 0);
  PlayerSaves::UseStore(store.get());
  int v = 0;
  for (auto _ : state) PlayerSaves::SetInt("Coins", ++v);
  PlayerSaves::UseStore(nullptr);
}
BENCHMARK(BM_GuardedSetInt)->Arg(0)->Arg(1)->ArgName("sqlite");

void BM_VerifiedGetInt(benchmark::State& state) {
  auto store = MakeStore(state.range(0) != 0);
  PlayerSaves::UseStore(store.get());
  PlayerSaves::SetInt("Coins", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerSaves::GetInt("Coins", 0));
  PlayerSaves::UseStore(nullptr);
}
BENCHMARK(BM_VerifiedGetInt)->Arg(0)->Arg(1)->ArgName("sqlite");

// The save at every turn end and launch: a full board's record written under "Json".
void BM_SaveFullBoard(benchmark::State& state) {
  auto store = MakeStore(state.range(0) != 0);
  PlayerSaves::UseStore(store.get());
  const SaveGameData r = FullBoard();
  for (auto _ : state) PlayerSaves::SetString("Json", ToJsonText(r));
  state.counters["bytes"] = static_cast<double>(ToJsonText(r).size());
  PlayerSaves::UseStore(nullptr);
}
BENCHMARK(BM_SaveFullBoard)->Arg(0)->Arg(1)->ArgName("sqlite");

void BM_ParseFullBoard(benchmark::State& state) {
  const std::string text = ToJsonText(FullBoard());
  for (auto _ : state) benchmark::DoNotOptimize(ParseSaveGameData(text));
}
BENCHMARK(BM_ParseFullBoard);

}  // namespace

BENCHMARK_MAIN();
