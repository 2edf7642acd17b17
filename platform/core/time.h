// Game time and real time. The frame loop owns the numbers; everyone reads them here.
#pragma once

namespace engine::Time {
/// Fixed physics step in seconds of game time.
inline constexpr float kFixedDeltaTime = 0.02f;
/// Largest real frame step the loop accepts, so a stall does not explode the physics.
inline constexpr float kMaxRealStep = 0.333f;

/// Shared time scale; 0 stops game time. Negative values are clamped to 0.
float timeScale();
void SetTimeScale(float scale);
/// Scaled step of the current frame, or the fixed step while a fixed step runs.
float deltaTime();
/// Real (unscaled, capped) step of the current frame.
float unscaledDeltaTime();
float fixedDeltaTime();
/// Game time since the engine started (sum of scaled steps).
double time();
/// Real time since the engine started (sum of capped real steps).
double realtime();
/// Frames begun since the engine started.
long long frameCount();
/// True while fixed steps (FixedUpdate, physics, contacts) are running.
bool inFixedStep();
}  // namespace engine::Time

namespace engine::detail {
struct TimeState {
  float timeScale = 1.f;
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  double time = 0.0;
  double realtime = 0.0;
  long long frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};
TimeState& Clock();
}  // namespace engine::detail

namespace engine::Time {
/// The whole clock, so a scope can put back the one it interrupted.
inline detail::TimeState SaveState() { return detail::Clock(); }
inline void RestoreState(const detail::TimeState& state) { detail::Clock() = state; }
}  // namespace engine::Time
