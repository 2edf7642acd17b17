/*
 * Turns the SDK's rewarded video events into static events that other parts of the game act on.
 * Start connects the handlers, ShowRewardedVideo asks for a video, and from then on the SDK drives
 * the flow. The coins flag routes a reward, canReward carries a revival reward over to the close,
 * and playing_ tells the close whether the game's time is still stopped.
 */
#include "game/ads/rewarded_video.h"

#include "game/ads/ad_manager.h"
#include "game/audio/sound_manager.h"
#include "game/shared/game_flow_state.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/ads/ad_sdk.h"

namespace {

// The revival's outcomes go to the game over, which listens from above; a revival video with
// nobody listening is a misuse.
bool GameOverListens() { return ENGINE_CHECK(RewardedVideo::Revived.size() > 0, "RewardedVideo without the game over"); }

void SetWatching(bool on) {
  if (ENGINE_CHECK(GameFlowState::Instance != nullptr, "RewardedVideo without the game flow"))
    GameFlowState::Instance->isWatchingAd = on;
}

void ResumeMusic() {
  if (ENGINE_CHECK(SoundManager::Instance != nullptr, "RewardedVideo without the sound"))
    SoundManager::Instance->sourceTrack.Resume();
}

}  // namespace

engine::Event<> RewardedVideo::Revived;
engine::Event<> RewardedVideo::RevivalClosed;
engine::Event<> RewardedVideo::RevivalShowFailed;
engine::Event<> RewardedVideo::CoinsEarned;

void RewardedVideo::Start() {
  engine::AdSdk& sdk = AdManager::Sdk();
  auto& ev = sdk.rewardedVideo;
  subscriptions_.Begin(sdk);
  subscriptions_.Add(ev.opened, [this] { RewardedVideoAdOpenedEvent(); });
  subscriptions_.Add(ev.closed, [this] { RewardedVideoAdClosedEvent(); });
  subscriptions_.Add(ev.availabilityChanged, [this](bool a) { RewardedVideoAvailabilityChangedEvent(a); });
  subscriptions_.Add(ev.started, [this] { RewardedVideoAdStartedEvent(); });
  subscriptions_.Add(ev.ended, [this] { RewardedVideoAdEndedEvent(); });
  subscriptions_.Add(ev.rewarded, [this](const engine::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); });
  subscriptions_.Add(ev.showFailed, [this](const engine::AdError& e) { RewardedVideoAdShowFailedEvent(e); });
}

// The handlers capture this, so they must not outlive the component; without a Start there is
// nothing to drop.
void RewardedVideo::OnDestroy() { subscriptions_.Drop(); }

void RewardedVideo::ShowRewardedVideo() {
  engine::AdSdk& sdk = AdManager::Sdk();
  if (sdk.IsRewardedVideoAvailable()) sdk.ShowRewardedVideo();
}

void RewardedVideo::RewardedVideoAdOpenedEvent() { SetWatching(true); }

void RewardedVideo::RewardedVideoAdStartedEvent() {
  playing_ = true;
  engine::Time::SetTimeScale(0);
}

void RewardedVideo::RewardedVideoAdEndedEvent() {
  playing_ = false;
  engine::Time::SetTimeScale(1);
}

void RewardedVideo::RewardedVideoAdRewardedEvent(const engine::AdPlacement&) {
  // A coins reward ends here: canReward stays untouched, and coins is still true while the
  // CoinsEarned listeners run.
  if (coins) {
    CoinsEarned.Raise();
    coins = false;
    return;
  }
  if (GameOverListens()) Revived.Raise();
  // Kept so that the close raises Revived again instead of RevivalClosed.
  canReward = true;
}

void RewardedVideo::RewardedVideoAdClosedEvent() {
  ResumeMusic();
  SetWatching(false);
  if (playing_) {
    // Closed without its end: the game must not stay frozen.
    playing_ = false;
    engine::Time::SetTimeScale(1);
  }
  // Asked before the branches, so canReward is cleared even when nobody listens.
  const bool listens = GameOverListens();
  if (canReward) {
    if (listens) Revived.Raise();
    canReward = false;
  } else if (listens && !coins) {
    // Reached only with coins false: a store video closed before its reward must not count as a
    // closed revival video.
    RevivalClosed.Raise();
  }
}

void RewardedVideo::RewardedVideoAdShowFailedEvent(const engine::AdError& error) {
  engine::Log::Info("RewardedVideo: show failed: " + error.message);
  // A reward left over from an earlier video must not turn a later close into a revival.
  canReward = false;
  if (GameOverListens()) RevivalShowFailed.Raise();
  coins = false;
}

void RewardedVideo::RewardedVideoAvailabilityChangedEvent(bool) {}
