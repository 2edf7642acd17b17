// The fixed numbers of the videos, in one place.
#pragma once

namespace ad_rules {
/// The interstitial cool-down: ticks, each as long as the time scale in game time (one real
/// second at any time scale above zero).
inline constexpr int kInterstitialCooldownTicks = 60;
}  // namespace ad_rules
