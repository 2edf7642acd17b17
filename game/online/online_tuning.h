// Timings and names of the online services, in one place.
#pragma once

namespace online_tuning {
/// Seconds of game time from a passing version check to the first timed upload, then between
/// timed uploads.
inline constexpr float kUploadFirstDelay = 30.f;
inline constexpr float kUploadRepeatRate = 60.f;
/// Seconds of game time before a version check that found the player signed out runs again.
inline constexpr float kSignedOutRetryDelay = 60.f;
/// Rows the leaderboard screen lists.
inline constexpr int kLeaderboardRows = 10;
}  // namespace online_tuning
