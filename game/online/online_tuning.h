// Timings and names of the online services, in one place.
#pragma once
#include <chrono>

namespace online_tuning {
/// Seconds of game time from a passing version check to the first timed upload, then between
/// timed uploads.
inline constexpr float kUploadFirstDelay = 30.f;
inline constexpr float kUploadRepeatRate = 60.f;
/// Seconds of game time before a version check that found the player signed out runs again.
inline constexpr float kSignedOutRetryDelay = 60.f;
/// Real time the quit waits for its upload to land before the cloud is torn down.
inline constexpr std::chrono::milliseconds kQuitUploadWait{2000};
/// Seconds of game time before a failed cloud sign-in is tried again, doubling from the first
/// to the longest.
inline constexpr float kSignInRetryFirst = 5.f;
inline constexpr float kSignInRetryLongest = 60.f;
/// Rows the leaderboard screen lists.
inline constexpr int kLeaderboardRows = 10;
}  // namespace online_tuning
