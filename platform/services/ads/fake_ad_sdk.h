// FakeAdSdk: a scriptable ad SDK for tests. Availability is a field; calls are counted; shows do
// nothing until the test raises events, either one by one or as a whole video in a real SDK's
// order (PlayRewarded, PlayInterstitial).
#pragma once
#include <string>

#include "platform/services/ads/ad_sdk.h"

namespace engine {

class FakeAdSdk : public AdSdk {
 public:
  bool rewardedAvailable = true;  ///< answer of IsRewardedVideoAvailable
  bool interstitialReady = true;  ///< answer of IsInterstitialReady
  bool failShows = false;         ///< a show raises showFailed at once instead of waiting

  int initCalls = 0;
  int validateCalls = 0;
  int rewardedShows = 0;      ///< ShowRewardedVideo calls
  int interstitialLoads = 0;  ///< LoadInterstitial calls
  int interstitialShows = 0;  ///< ShowInterstitial calls
  bool keyWasGiven = false;   ///< Init got a non-empty key (the key itself is not kept)

  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
  void ShowRewardedVideo() override;
  void LoadInterstitial() override { ++interstitialLoads; }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial() override;

  /// A whole rewarded video: opened, started, ended, rewarded, closed.
  void PlayRewarded(const AdPlacement& placement = {});
  /// The same with the reward after the close, as some networks deliver it.
  void PlayRewardedRewardLast(const AdPlacement& placement = {});
  /// A whole interstitial: opened, show succeeded, closed.
  void PlayInterstitial();
  void FailRewarded(const std::string& why = "no fill");
};

}  // namespace engine
