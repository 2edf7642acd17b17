// Setting keys of the ad SDK (engine::Settings: command line, settings file, environment
// BRICKSHOT_ADS_...). The app key lives only here and in the SDK; it is never logged.
#pragma once

namespace engine::ad_settings {
/// The SDK's app key (string; empty: the local SDK still runs, a real one would refuse).
inline constexpr const char* kAppKey = "ads-app-key";
/// Rewarded videos exist at all (bool, default on). Off plays "no video available".
inline constexpr const char* kRewardedAvailable = "ads-rewarded-available";
/// Interstitials exist at all (bool, default on).
inline constexpr const char* kInterstitialAvailable = "ads-interstitial-available";
/// Percentage of loads that get an ad (0..100, default 100).
inline constexpr const char* kFill = "ads-fill";
/// Length of a simulated video in seconds of real time (1..60, default 5).
inline constexpr const char* kVideoSeconds = "ads-video-seconds";
/// Seconds of real time a load takes (0..10, default 0.5 for interstitials and reloads).
inline constexpr const char* kLoadSeconds = "ads-load-seconds";
}  // namespace engine::ad_settings
