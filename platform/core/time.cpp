/*
 * Holds the process's one clock and gives access to it; nothing here advances time.
 */
#include "platform/core/time.h"

namespace engine::detail {
TimeState& Clock() {
  static TimeState state;
  return state;
}
}  // namespace engine::detail

namespace engine::Time {
using detail::Clock;
float timeScale() { return Clock().timeScale; }
void SetTimeScale(float scale) { Clock().timeScale = scale < 0 ? 0 : scale; }
// Code called from both fixed and frame updates can use this one step: during fixed steps it gives
// 0.02, otherwise the frame's stored step.
float deltaTime() { return Clock().inFixedStep ? kFixedDeltaTime : Clock().deltaTime; }
float unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float fixedDeltaTime() { return kFixedDeltaTime; }
double time() { return Clock().time; }
double realtime() { return Clock().realtime; }
long long frameCount() { return Clock().frameCount; }
bool inFixedStep() { return Clock().inFixedStep; }
}  // namespace engine::Time
