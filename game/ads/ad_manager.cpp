#include "game/ads/ad_manager.h"

#include "game/ads/interstitial_video.h"
#include "game/ads/rewarded_video.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/services/ads/ad_service.h"
#include "platform/services/ads/ad_settings.h"

AdManager* AdManager::instance = nullptr;

engine::AdSdk& AdManager::Sdk() { return engine::AdService::Get(); }

void AdManager::Awake() {
  if (instance && instance != this)
    scene().Destroy(&gameObject());
  else
    instance = this;
  AppKeyAndroid = engine::Settings::GetOr(engine::ad_settings::kAppKey, "");
  Sdk().Init(AppKeyAndroid);
  Sdk().ValidateIntegration();
  rewardedVideo = GetComponent<RewardedVideo>();
  interstitialVideo = GetComponent<InterstitialVideo>();
}

void AdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
