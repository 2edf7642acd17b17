// AdManager: starts the ad SDK with the app key and holds the two video components that live on
// its object. The key is a setting (engine::ad_settings::kAppKey), never a literal, never logged.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {
class AdSdk;
}
class InterstitialVideo;
class RewardedVideo;

class AdManager : public engine::Component {
 public:
  /// The one instance; a second AdManager destroys its own object at creation.
  static AdManager* instance;

  RewardedVideo* rewardedVideo = nullptr;          ///< on the same object, taken at creation
  InterstitialVideo* interstitialVideo = nullptr;  ///< on the same object, taken at creation
  std::string AppKeyAndroid;                       ///< the SDK's app key; read from the settings at creation
  std::string AppKeyIOS;                           ///< kept for the other platform; this build does not read it

  /// The SDK the game uses (engine::AdService).
  static engine::AdSdk& Sdk();

  void Awake() override;
  void OnDestroy() override;
};
