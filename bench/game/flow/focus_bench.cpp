// The focus's cost in the store, the screen with the most controls: a frame with the focus hidden
// (pointer play), a frame with it shown (its control checked for reach and the ring placed), and a
// frame that moves it (every control checked). Target: a shown or moving focus adds well under a
// millisecond to a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/headless/game_session.h"
#include "game/flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/ui/focus_navigator.h"

namespace {

std::unique_ptr<headless::GameSession> InTheStore() {
  auto g = std::make_unique<headless::GameSession>();
  g->Frame();
  g->AimAt("BtnStore");
  g->RunUntil([&] { return g->Settled(STORE); }, 20);
  return g;
}

// Arguments: 0 hidden, 1 shown, 2 moved left and right every frame.
void BM_StoreFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  auto session = InTheStore();
  headless::GameSession& g = *session;
  if (g.gameManager().StateScene != STORE) state.SkipWithError("the store did not open");
  const int mode = static_cast<int>(state.range(0));
  if (mode > 0) g.Key("Down");
  if (mode > 0 && !engine::FocusNavigator::Current()->focused()) state.SkipWithError("no focus in the store");
  bool right = true;
  for (auto _ : state) {
    if (mode == 2) {
      g.Key(right ? "Right" : "Left");
      right = !right;
    } else {
      g.Frame();
    }
  }
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_StoreFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
