// What an author tunes in the developer aids.
#pragma once

namespace developer_tuning {
/// Frames between two readings of the frame-rate meter.
inline constexpr int kFpsFramesPerReading = 20;
/// Frames CrashTest waits after a test error before the next one (so one in every 121).
inline constexpr int kCrashTestFramesBetween = 120;
inline constexpr const char* kCrashTestMessage = "test exception please ignore";
/// The checkpoints keys T and Y store: the first level, and a level deep in the game.
inline constexpr int kCheckPointFirst = 1;
inline constexpr int kCheckPointDeep = 217;
}  // namespace developer_tuning
