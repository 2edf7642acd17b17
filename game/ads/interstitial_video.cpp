/*
 * Gates interstitials behind a timed wait. Start begins the first wait, asks the SDK for an ad and
 * connects the SDK's events to the handlers. The opened event shuts the gate; the closed event
 * starts a new wait, resumes the music and loads the next ad. GameFlowState::isWatchingAd is true
 * between those two events.
 */
#include "game/ads/interstitial_video.h"

#include "game/ads/ad_manager.h"
#include "game/ads/ad_rules.h"
#include "game/audio/sound_manager.h"
#include "game/shared/game_flow_state.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/ads/ad_sdk.h"

void InterstitialVideo::Start() {
  StartCoroutine(CoolDown());
  engine::AdSdk& sdk = AdManager::Sdk();
  sdk.LoadInterstitial();
  auto& ev = sdk.interstitial;
  // Begin comes before the Adds: it records which SDK they belong to, and Drop does nothing while
  // that is unset.
  subscriptions_.Begin(sdk);
  subscriptions_.Add(ev.ready, [this] { InterstitialAdReadyEvent(); });
  subscriptions_.Add(ev.loadFailed, [this](const engine::AdError& e) { InterstitialAdLoadFailedEvent(e); });
  subscriptions_.Add(ev.opened, [this] { InterstitialAdOpenedEvent(); });
  subscriptions_.Add(ev.closed, [this] { InterstitialAdClosedEvent(); });
  subscriptions_.Add(ev.showSucceeded, [this] { InterstitialAdShowSucceededEvent(); });
  subscriptions_.Add(ev.showFailed, [this](const engine::AdError& e) { InterstitialAdShowFailedEvent(e); });
  subscriptions_.Add(ev.clicked, [this] { InterstitialAdClickedEvent(); });
}

void InterstitialVideo::OnDestroy() { subscriptions_.Drop(); }

// Each tick lasts as many game seconds as the time scale: one real second at any speed-up.
engine::Task InterstitialVideo::CoolDown() {
  // The scale is read afresh for each tick: at scale 2 a tick waits 2 game seconds, which is 1
  // real second.
  for (int tick = 0; tick < ad_rules::kInterstitialCooldownTicks; ++tick) co_await engine::Wait(engine::Time::timeScale());
  canInterstitial = true;
}

void InterstitialVideo::ShowInterstitial() {
  engine::AdSdk& sdk = AdManager::Sdk();
  // canInterstitial is only read here and is cleared when the ad opens, so a show that fails does
  // not cost a new cool-down.
  if (!canInterstitial || !sdk.IsInterstitialReady()) return;
  sdk.ShowInterstitial();
  sdk.LoadInterstitial();
}

void InterstitialVideo::InterstitialAdOpenedEvent() {
  canInterstitial = false;
  if (ENGINE_CHECK(GameFlowState::Instance != nullptr, "InterstitialVideo without the game flow"))
    GameFlowState::Instance->isWatchingAd = true;
}

void InterstitialVideo::InterstitialAdClosedEvent() {
  // An older count left running could set canInterstitial before the new 60 ticks are over.
  StopAllCoroutines();
  if (isActiveAndEnabled()) StartCoroutine(CoolDown());
  if (ENGINE_CHECK(SoundManager::Instance != nullptr, "InterstitialVideo without the sound"))
    SoundManager::Instance->sourceTrack.Resume();
  if (ENGINE_CHECK(GameFlowState::Instance != nullptr, "InterstitialVideo without the game flow"))
    GameFlowState::Instance->isWatchingAd = false;
  AdManager::Sdk().LoadInterstitial();
}

void InterstitialVideo::InterstitialAdReadyEvent() {}
void InterstitialVideo::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
  engine::Log::Info("InterstitialVideo: load failed: " + error.message);
}
void InterstitialVideo::InterstitialAdShowSucceededEvent() {}
void InterstitialVideo::InterstitialAdShowFailedEvent(const engine::AdError& error) {
  engine::Log::Info("InterstitialVideo: show failed: " + error.message);
}
void InterstitialVideo::InterstitialAdClickedEvent() {}
