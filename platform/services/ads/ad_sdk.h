// AdSdk: the ad-mediation SDK the game talks to. Rewarded and interstitial videos, the operations
// the game calls and the events it subscribes to. Events are raised on the main thread.
//
// Implementations: LocalAdSdk (a simulated SDK that plays a full-screen video panel on this
// desktop; availability and fill are settings) and FakeAdSdk (scripted, for tests).
#pragma once
#include <string>

#include "platform/core/event.h"
#include "platform/services/ads/ad_types.h"

namespace engine {

/// Events of the rewarded videos.
struct RewardedVideoEvents {
  Event<> opened;
  Event<> closed;
  Event<bool> availabilityChanged;  ///< true: a video can be shown now
  Event<> started;
  Event<> ended;
  Event<const AdPlacement&> rewarded;
  Event<const AdError&> showFailed;
};

/// Events of the interstitials.
struct InterstitialEvents {
  Event<> ready;
  Event<const AdError&> loadFailed;
  Event<> opened;
  Event<> closed;
  Event<> showSucceeded;
  Event<const AdError&> showFailed;
  Event<> clicked;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  /// Starts the SDK with the app's key. Implementations never log the key.
  virtual void Init(const std::string& appKey) = 0;
  /// The SDK's integration self-check; writes its findings to the log.
  virtual void ValidateIntegration() = 0;

  virtual bool IsRewardedVideoAvailable() = 0;
  /// Shows a rewarded video; without one, raises showFailed.
  virtual void ShowRewardedVideo() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  /// Shows the loaded interstitial; without one, raises showFailed.
  virtual void ShowInterstitial() = 0;

  RewardedVideoEvents rewardedVideo;
  InterstitialEvents interstitial;
};

}  // namespace engine
