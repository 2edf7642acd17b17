// The desktop front end's own numbers, in one place.
#pragma once

namespace desktop::tuning {
/// Window size at start, window points (portrait, the layout's 9:16).
inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;
/// Real seconds per frame of a screenshot run, so the same run gives the same picture.
inline constexpr float kScreenshotStep = 1.f / 60.f;
/// While the app is paused the loop waits for events this long at a time, milliseconds.
inline constexpr int kPausedWaitMs = 100;
/// Frame-rate smoothing of the debug overlay: weight of the newest frame.
inline constexpr float kFpsSmoothing = 0.1f;
/// Main-thread audio time a frame may take, milliseconds (the --audio-report budget).
inline constexpr double kAudioBudgetMs = 1.0;
}  // namespace desktop::tuning
