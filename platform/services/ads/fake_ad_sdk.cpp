/*
 * Counts the calls it gets and raises ad events on demand. A show raises at most a failure, and
 * only with failShows set, while the Play methods raise a whole video's events without looking at
 * the availability fields or touching the counters.
 */
#include "platform/services/ads/fake_ad_sdk.h"

namespace engine {

void FakeAdSdk::Init(const std::string& appKey) {
  ++initCalls;
  keyWasGiven = !appKey.empty();
}

void FakeAdSdk::ValidateIntegration() { ++validateCalls; }

void FakeAdSdk::ShowRewardedVideo() {
  ++rewardedShows;
  if (failShows) FailRewarded("show failed");
}

void FakeAdSdk::ShowInterstitial() {
  ++interstitialShows;
  if (failShows) interstitial.showFailed.Raise(AdError{509, "show failed"});
}

void FakeAdSdk::PlayRewarded(const AdPlacement& placement) {
  rewardedVideo.opened.Raise();
  rewardedVideo.started.Raise();
  rewardedVideo.ended.Raise();
  rewardedVideo.rewarded.Raise(placement);
  rewardedVideo.closed.Raise();
}

// Closed is raised before rewarded, so a test can check a handler that has already finished with
// the video when its reward arrives.
void FakeAdSdk::PlayRewardedRewardLast(const AdPlacement& placement) {
  rewardedVideo.opened.Raise();
  rewardedVideo.started.Raise();
  rewardedVideo.ended.Raise();
  rewardedVideo.closed.Raise();
  rewardedVideo.rewarded.Raise(placement);
}

void FakeAdSdk::PlayInterstitial() {
  interstitial.opened.Raise();
  interstitial.showSucceeded.Raise();
  interstitial.closed.Raise();
}

void FakeAdSdk::FailRewarded(const std::string& why) { rewardedVideo.showFailed.Raise(AdError{509, why}); }

}  // namespace engine
