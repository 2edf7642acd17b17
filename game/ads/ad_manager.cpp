/*
 * Brings the ad SDK up as the component wakes: it claims the single-instance slot, initialises the
 * SDK with the key from the settings, and only then picks up its sibling video components.
 * InterstitialVideo reaches the same SDK through Sdk().
 */
#include "game/ads/ad_manager.h"

#include "game/ads/interstitial_video.h"
#include "game/ads/rewarded_video.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/core/single_instance.h"
#include "platform/services/ads/ad_service.h"
#include "platform/services/ads/ad_settings.h"

AdManager* AdManager::instance = nullptr;

// Asks the service on each call; no reference is cached here.
engine::AdSdk& AdManager::Sdk() { return engine::AdService::Get(); }

void AdManager::Awake() {
  // A newcomer's object goes at the end of the frame; it still starts the SDK meanwhile.
  engine::RegisterInstance(instance, this, engine::InstanceRule::DestroyNewcomer);
  AppKeyAndroid = engine::Settings::GetOr(engine::ad_settings::kAppKey, "");
  Sdk().Init(AppKeyAndroid);
  Sdk().ValidateIntegration();
  rewardedVideo = GetComponent<RewardedVideo>();
  interstitialVideo = GetComponent<InterstitialVideo>();
}

void AdManager::OnDestroy() { engine::UnregisterInstance(instance, this); }
