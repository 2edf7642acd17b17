// Cost of a start on oversized stored records: the game built headless on a store holding a
// tagged inventory of many kinds, or a saved game of many rows, up to the continued game waiting
// for an aim; and a cloud progress document holding a huge inventory, read back and taken apart
// as a download does. Target: every start under 0.5 s, however large the record.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/headless/game_session.h"
#include "game/collection/inventory_json.h"
#include "game/online/cloud_document.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/services/cloud/embedded_cloud.h"
#include "platform/storage/in_memory_preference_store.h"

namespace {

std::string Kind(int i) {
  return "{\"prefab_Lv1\":{\"instanceID\":0},\"prefab_Lv2\":{\"instanceID\":0},\"amount\":1,\"levelChoosed\":0,"
         "\"license\":true,\"ID\":\"kind" +
         std::to_string(i) + "\"}";
}

// An inventory whose first tier lists `kinds` kinds.
std::string InventoryText(long long kinds) {
  std::string tier1;
  for (long long i = 0; i < kinds; ++i) tier1 += (i ? "," : "") + Kind(static_cast<int>(i));
  return "{\"prefabSelected\":" + Kind(0) + ",\"prefab_Tier1\":[" + tier1 +
         "],\"prefab_Tier2\":[],\"prefab_Tier3\":[],\"prefab_Tier4\":[],\"tier\":0,\"skin\":0}";
}

std::string SavedGameText(long long rows) {
  SaveGameData r;
  r.gridList.assign(static_cast<std::size_t>(rows), GridsState{{-1, -1, -1, -1, -1, -1}, {}, {}});
  r.ballsAmount = 1;
  r.level = 1;
  return ToJsonText(r);
}

// From nothing to the menu (an inventory) or to the continued game waiting for an aim.
void Start(benchmark::State& state, const char* key, const std::string& text, bool enterGame) {
  engine::Log::SetEcho(false);
  engine::InMemoryPreferenceStore store;
  for (auto _ : state) {
    state.PauseTiming();
    store.DeleteAll();
    PlayerSaves::UseStore(&store);
    PlayerSaves::SetString(key, text);
    PlayerSaves::UseStore(nullptr);
    headless::SessionOptions options;
    options.prefs = &store;
    state.ResumeTiming();
    auto g = std::make_unique<headless::GameSession>(options);
    g->Frames(2);
    if (enterGame && !g->EnterGame()) state.SkipWithError("the game did not start");
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_StartWithInventory(benchmark::State& state) { Start(state, "JsonInventory", InventoryText(state.range(0)), false); }
BENCHMARK(BM_StartWithInventory)->Arg(40)->Arg(100000)->Arg(200000)->ArgName("kinds")->Unit(benchmark::kMillisecond);

void BM_StartWithSavedGame(benchmark::State& state) { Start(state, "Json", SavedGameText(state.range(0)), true); }
BENCHMARK(BM_StartWithSavedGame)->Arg(9)->Arg(1001)->Arg(120000)->ArgName("rows")->Unit(benchmark::kMillisecond);

// A download: the document read from the embedded cloud store, its fields and its inventory.
void BM_DownloadCloudInventory(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::EmbeddedCloud cloud(std::nullopt, {"uid", "Player"}, engine::EmbeddedCloud::Threading::Inline);
  CloudDocument doc;
  doc.UserId = "uid";
  doc.JsonInventory = InventoryText(state.range(0));
  bool written = false;
  cloud.WriteDocument("users", "uid", doc.ToJson(), [&](const engine::CloudWriteResult& r) {
    written = r.status == engine::CloudStatus::Ok;
  });
  engine::MainThread::Drain();
  if (!written) state.SkipWithError("the document was not written");
  for (auto _ : state) {
    cloud.ReadDocument("users", "uid", [](const engine::CloudReadResult& r) {
      if (r.status != engine::CloudStatus::Ok) return;
      if (auto d = CloudDocument::FromJson(r.document)) benchmark::DoNotOptimize(ParseInventory(d->JsonInventory));
    });
    engine::MainThread::Drain();
  }
  state.counters["MB"] = static_cast<double>(doc.JsonInventory.size()) / 1e6;
}
BENCHMARK(BM_DownloadCloudInventory)->Arg(40)->Arg(150000)->ArgName("kinds")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
