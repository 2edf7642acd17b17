#include "game/ads/interstitial_video.h"

#include "game/ads/ad_manager.h"
#include "game/ads/ad_rules.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/ads/ad_sdk.h"
#include "platform/services/ads/ad_service.h"

void InterstitialVideo::Start() {
  StartCoroutine(CoolDown());
  engine::AdSdk& sdk = AdManager::Sdk();
  sdk.LoadInterstitial();
  auto& ev = sdk.interstitial;
  tokens_[0] = ev.ready.Subscribe([this] { InterstitialAdReadyEvent(); });
  tokens_[1] = ev.loadFailed.Subscribe([this](const engine::AdError& e) { InterstitialAdLoadFailedEvent(e); });
  tokens_[2] = ev.opened.Subscribe([this] { InterstitialAdOpenedEvent(); });
  tokens_[3] = ev.closed.Subscribe([this] { InterstitialAdClosedEvent(); });
  tokens_[4] = ev.showSucceeded.Subscribe([this] { InterstitialAdShowSucceededEvent(); });
  tokens_[5] = ev.showFailed.Subscribe([this](const engine::AdError& e) { InterstitialAdShowFailedEvent(e); });
  tokens_[6] = ev.clicked.Subscribe([this] { InterstitialAdClickedEvent(); });
  subscribedTo_ = &sdk;
}

void InterstitialVideo::Unsubscribe() {
  engine::AdSdk* sdk = engine::AdService::Installed();
  if (!subscribedTo_ || sdk != subscribedTo_) return;
  auto& ev = sdk->interstitial;
  ev.ready.Unsubscribe(tokens_[0]);
  ev.loadFailed.Unsubscribe(tokens_[1]);
  ev.opened.Unsubscribe(tokens_[2]);
  ev.closed.Unsubscribe(tokens_[3]);
  ev.showSucceeded.Unsubscribe(tokens_[4]);
  ev.showFailed.Unsubscribe(tokens_[5]);
  ev.clicked.Unsubscribe(tokens_[6]);
  subscribedTo_ = nullptr;
}

void InterstitialVideo::OnDestroy() { Unsubscribe(); }

// Each tick lasts as many game seconds as the time scale: one real second at any speed-up.
engine::Task InterstitialVideo::CoolDown() {
  for (int tick = 0; tick < ad_rules::kInterstitialCooldownTicks; ++tick) co_await engine::Wait(engine::Time::timeScale());
  canInterstitial = true;
}

void InterstitialVideo::ShowInterstitial() {
  engine::AdSdk& sdk = AdManager::Sdk();
  if (!canInterstitial || !sdk.IsInterstitialReady()) return;
  sdk.ShowInterstitial();
  sdk.LoadInterstitial();
}

void InterstitialVideo::InterstitialAdOpenedEvent() {
  canInterstitial = false;
  if (GameManager::Instance) GameManager::Instance->isWatchingAd = true;
}

void InterstitialVideo::InterstitialAdClosedEvent() {
  StopAllCoroutines();
  if (isActiveAndEnabled()) StartCoroutine(CoolDown());
  if (SoundManager::Instance) SoundManager::Instance->sourceTrack.Resume();
  if (GameManager::Instance) GameManager::Instance->isWatchingAd = false;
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
