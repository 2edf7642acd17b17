/*
 * Advances the shared clock and drives the scene and its systems through a frame. Constructing an
 * engine resets that clock and makes the engine current; destroying the current one restores its
 * predecessor, so nested engines should end in reverse order.
 */
#include "platform/core/engine.h"

#include "platform/core/main_thread.h"
#include "platform/core/recording.h"
#include "platform/core/time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}  // namespace

Engine::Engine() : previous_(g_engine) {
  detail::Clock() = detail::TimeState{};
  scene_ = std::make_unique<Scene>();
  g_engine = this;
}

Engine::~Engine() {
  // The scene goes first, so Current() doesn't yet change while its teardown runs.
  scene_.reset();
  if (g_engine == this) g_engine = previous_;
}

Engine* Engine::Current() { return g_engine; }

void Engine::Frame(float realDt) {
  if (recording::Active()) recording::Record("frame " + recording::FloatText(realDt));
  auto& clock = detail::Clock();
  const float real = realDt < 0 ? 0 : (realDt > Time::kMaxRealStep ? Time::kMaxRealStep : realDt);
  clock.frameCount += 1;
  clock.unscaledDeltaTime = real;
  // A time scale of 0 stops game time and fixed steps, while `realtime` still advances.
  clock.deltaTime = real * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.realtime += real;

  MainThread::Drain();

  Scene& s = *scene_;
  clock.fixedAccumulator += clock.deltaTime;
  lastFixedSteps_ = 0;
  // Half a nanosecond of slack so 4 x 0.005 still makes a step despite rounding.
  while (clock.fixedAccumulator >= Time::kFixedDeltaTime - 5e-10) {
    // An accumulated 0.05 s runs two steps and carries 0.01 s into the next frame.
    clock.fixedAccumulator -= Time::kFixedDeltaTime;
    clock.inFixedStep = true;
    s.RunPendingStarts();
    s.FixedUpdateAll();
    for (auto& sys : s.systems()) sys->FixedStep(Time::kFixedDeltaTime);
    clock.inFixedStep = false;
    ++lastFixedSteps_;
  }
  // The slack can leave a tiny negative remainder.
  if (clock.fixedAccumulator < 0) clock.fixedAccumulator = 0;

  for (auto& sys : s.systems()) sys->ProcessInput();

  // Runs again after the fixed steps and input, which may have added components that need Start
  // before Update.
  s.RunPendingStarts();
  s.UpdateAll();
  s.RunCoroutines();
  s.RunTimedCalls();
  for (auto& sys : s.systems()) sys->AfterTimedCalls(clock.deltaTime);
  s.LateUpdateAll();

  s.FlushDestroys();
  for (auto& sys : s.systems()) sys->EndFrame();
}

void Engine::ApplicationPause(bool paused) {
  recording::Record(paused ? "pause 1" : "pause 0");
  scene_->BroadcastApplicationPause(paused);
}

void Engine::ApplicationQuit() {
  recording::Record("quit");
  scene_->BroadcastApplicationQuit();
}

}  // namespace engine
