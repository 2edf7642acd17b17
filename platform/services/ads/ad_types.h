// Plain values of the ad SDK: errors, placements and what a simulated video shows.
#pragma once
#include <string>

namespace engine {

/// Why an ad did not load or show.
struct AdError {
  int code = 0;         ///< SDK error code; 0 never means an error
  std::string message;  ///< text for the log
};

/// The placement a rewarded video was shown for, reported with its reward.
struct AdPlacement {
  std::string placementName = "DefaultRewardedVideo";  ///< placement id
  std::string rewardName = "Reward";                   ///< what the placement grants
  int rewardAmount = 1;                                ///< how much of it
};

/// The two kinds of video.
enum class AdKind { Rewarded, Interstitial };

}  // namespace engine
