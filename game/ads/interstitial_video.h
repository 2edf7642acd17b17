// InterstitialVideo: the interstitial shown one second after the final game-over screen, at most
// once per 60-tick cool-down (one real second a tick, whatever the speed-up).
#pragma once
#include "game/ads/sdk_subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/task.h"

namespace engine {
class AdSdk;
struct AdError;
}  // namespace engine

class InterstitialVideo : public engine::Component {
 public:
  /// Shows an interstitial when the cool-down is over and the SDK has one ready.
  void ShowInterstitial();

  // SDK event handlers.
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const engine::AdError& error);
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const engine::AdError& error);
  void InterstitialAdClickedEvent();

  bool canShow() const { return canInterstitial; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task CoolDown();

  bool canInterstitial = false;  // the cool-down has run out
  SdkSubscriptions subscriptions_;
};
