/*
 * Simulates ads with countdown timers that advance only in Tick(). Init() starts the first
 * rewarded load and closing a rewarded video starts the next, while an interstitial loads only on
 * request. A finished load draws against the fill percentage and makes the ad showable or failed.
 * A show moves showing_ away from None, which blocks any other show until CloseRequested() sets it
 * back after the video has ended.
 */
#include "platform/services/ads/local_ad_sdk.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/ads/ad_settings.h"

namespace engine {

namespace {
// Error codes in the range mediation SDKs use for "no ad" and "cannot show now".
constexpr int kNoFill = 509;
constexpr int kNotReady = 520;
constexpr int kNoDisplay = 521;
}  // namespace

// The struct's defaults are passed as fallbacks, and the numbers are clamped to their ranges: a
// fill of 150 becomes 100, a video of 0 seconds becomes 1.
LocalAdConfig LocalAdConfig::FromSettings() {
  LocalAdConfig c;
  c.rewardedAvailable = Settings::GetBool(ad_settings::kRewardedAvailable, c.rewardedAvailable);
  c.interstitialAvailable = Settings::GetBool(ad_settings::kInterstitialAvailable, c.interstitialAvailable);
  c.fillPercent = std::clamp(Settings::GetInt(ad_settings::kFill, c.fillPercent), 0, 100);
  c.videoSeconds = std::clamp(Settings::GetFloat(ad_settings::kVideoSeconds, c.videoSeconds), 1.f, 60.f);
  c.loadSeconds = std::clamp(Settings::GetFloat(ad_settings::kLoadSeconds, c.loadSeconds), 0.f, 10.f);
  return c;
}

LocalAdSdk::LocalAdSdk(LocalAdConfig config) : config_(config) {}

void LocalAdSdk::SetConfig(const LocalAdConfig& c) { config_ = c; }

void LocalAdSdk::SetDisplay(AdDisplay* display) { display_ = display; }

// The generator steps only for a fill strictly between 0 and 100. The draw is 0 to 99 and must lie
// below the percentage: at 30, draws 0 to 29 get an ad and 30 to 99 do not. fillState_ must never
// be set to zero, because xorshift would then stay at zero.
bool LocalAdSdk::DrawFill() {
  if (config_.fillPercent >= 100) return true;
  if (config_.fillPercent <= 0) return false;
  // xorshift64: the simulated fill has its own sequence, so ads never disturb the game's draws.
  fillState_ ^= fillState_ << 13;
  fillState_ ^= fillState_ >> 7;
  fillState_ ^= fillState_ << 17;
  return static_cast<int>(fillState_ % 100) < config_.fillPercent;
}

void LocalAdSdk::Init(const std::string& appKey) {
  // The key only gates start-up; it is never written anywhere.
  Log::Info(appKey.empty() ? "ads: local SDK started without an app key" : "ads: local SDK started");
  initialized_ = true;
  // A repeated Init() neither restarts a load in flight nor replaces a video that is already
  // loaded.
  if (!rewardedLoaded_ && rewardedLoadLeft_ < 0) StartRewardedLoad();
}

void LocalAdSdk::ValidateIntegration() {
  Log::Info(std::string("ads: integration check: local simulated SDK, rewarded ") + (config_.rewardedAvailable ? "on" : "off") +
            ", interstitial " + (config_.interstitialAvailable ? "on" : "off") + ", fill " + std::to_string(config_.fillPercent) +
            "%");
}

void LocalAdSdk::StartRewardedLoad() {
  if (!config_.rewardedAvailable) return;
  rewardedLoadLeft_ = config_.loadSeconds;
  // With a load time of zero the load finishes inside this call, so availabilityChanged can be
  // raised before Init() or CloseRequested() returns.
  if (rewardedLoadLeft_ <= 0) AdvanceLoads(0);
}

bool LocalAdSdk::IsRewardedVideoAvailable() {
  return initialized_ && config_.rewardedAvailable && rewardedLoaded_ && showing_ == Showing::None;
}

void LocalAdSdk::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    rewardedVideo.showFailed.Raise(AdError{kNotReady, "no rewarded video available"});
    return;
  }
  if (!display_) {
    rewardedVideo.showFailed.Raise(AdError{kNoDisplay, "nowhere to show the video"});
    return;
  }
  showing_ = Showing::Rewarded;
  rewardedLoaded_ = false;
  videoLeft_ = config_.videoSeconds;
  started_ = false;
  ended_ = false;
  // The state is updated before any event goes out, so a handler that asks for availability or
  // tries another show is refused while this video is up.
  rewardedVideo.availabilityChanged.Raise(false);
  display_->OpenVideo(AdKind::Rewarded, config_.videoSeconds);
  rewardedVideo.opened.Raise();
}

void LocalAdSdk::LoadInterstitial() {
  // A request before Init(), during a load or with an ad already loaded is dropped without an
  // event.
  if (!initialized_ || interstitialLoadLeft_ >= 0 || interstitialLoaded_) return;
  interstitialLoadLeft_ = config_.loadSeconds;
  if (interstitialLoadLeft_ <= 0) AdvanceLoads(0);
}

bool LocalAdSdk::IsInterstitialReady() { return initialized_ && interstitialLoaded_ && showing_ == Showing::None; }

void LocalAdSdk::ShowInterstitial() {
  if (!IsInterstitialReady()) {
    interstitial.showFailed.Raise(AdError{kNotReady, "no interstitial loaded"});
    return;
  }
  if (!display_) {
    interstitial.showFailed.Raise(AdError{kNoDisplay, "nowhere to show the video"});
    return;
  }
  showing_ = Showing::Interstitial;
  interstitialLoaded_ = false;
  videoLeft_ = config_.videoSeconds;
  // Interstitials have no started event, so the countdown begins with the next tick instead of
  // spending that tick on a first frame.
  started_ = true;
  ended_ = false;
  display_->OpenVideo(AdKind::Interstitial, config_.videoSeconds);
  interstitial.opened.Raise();
  interstitial.showSucceeded.Raise();
}

void LocalAdSdk::Tick(float realSeconds) {
  // Negative time counts as zero, so it cannot lengthen a load or a video.
  if (realSeconds < 0) realSeconds = 0;
  AdvanceLoads(realSeconds);
  AdvanceVideo(realSeconds);
}

// A timer of zero or more is a load in flight, -1 is idle. A load of 0.5 s with ticks of 0.2 s
// goes to 0.3, 0.1 and -0.1, so the third tick finishes it.
void LocalAdSdk::AdvanceLoads(float realSeconds) {
  if (rewardedLoadLeft_ >= 0) {
    rewardedLoadLeft_ -= realSeconds;
    if (rewardedLoadLeft_ <= 0) {
      rewardedLoadLeft_ = -1;
      // After a miss the retry waits at least one second; without that floor a load time of zero
      // would draw again on every tick.
      rewardedLoaded_ = DrawFill();
      // No fill: try again after another load time, as mediation SDKs do.
      if (!rewardedLoaded_) rewardedLoadLeft_ = std::max(config_.loadSeconds, 1.f);
      else rewardedVideo.availabilityChanged.Raise(true);
    }
  }
  if (interstitialLoadLeft_ >= 0) {
    interstitialLoadLeft_ -= realSeconds;
    if (interstitialLoadLeft_ <= 0) {
      // The timer is idle before the events are raised, so a handler of loadFailed can request a
      // new load.
      interstitialLoadLeft_ = -1;
      if (config_.interstitialAvailable && DrawFill()) {
        interstitialLoaded_ = true;
        interstitial.ready.Raise();
      } else {
        interstitial.loadFailed.Raise(AdError{kNoFill, "no fill"});
      }
    }
  }
}

void LocalAdSdk::AdvanceVideo(float realSeconds) {
  if (showing_ == Showing::None) return;
  // The first tick of a rewarded video raises started and leaves videoLeft_ alone, so the time of
  // that tick is not counted.
  if (!started_) {
    // The first frame of the video.
    started_ = true;
    if (showing_ == Showing::Rewarded) rewardedVideo.started.Raise();
    if (display_) display_->ShowRemaining(videoLeft_, false);
    return;
  }
  // An ended video stays open until CloseRequested(). This return also keeps later ticks from
  // raising ended and the reward a second time.
  if (ended_) return;
  videoLeft_ -= realSeconds;
  if (videoLeft_ > 0) {
    if (display_) display_->ShowRemaining(videoLeft_, false);
    return;
  }
  videoLeft_ = 0;
  ended_ = true;
  if (display_) display_->ShowRemaining(0, true);
  if (showing_ == Showing::Rewarded) {
    rewardedVideo.ended.Raise();
    rewardedVideo.rewarded.Raise(AdPlacement{});
  }
}

void LocalAdSdk::CloseRequested() {
  if (showing_ == Showing::None || !ended_) return;
  // The kind is remembered because showing_ is cleared before the events, which lets a closed
  // handler show another ad at once.
  const Showing was = showing_;
  showing_ = Showing::None;
  if (display_) display_->CloseVideo();
  if (was == Showing::Rewarded) {
    rewardedVideo.closed.Raise();
    StartRewardedLoad();
  } else {
    interstitial.closed.Raise();
  }
}

void LocalAdSdk::Clicked() {
  if (showing_ == Showing::Interstitial) interstitial.clicked.Raise();
}

}  // namespace engine
