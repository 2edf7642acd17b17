// RewardedVideo: the rewarded videos. One pays for the revival at game over, the other for the
// store's coins; `coins` alone decides where a reward goes.
#pragma once
#include "game/ads/sdk_subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class AdSdk;
struct AdError;
struct AdPlacement;
}  // namespace engine

class RewardedVideo : public engine::Component {
 public:
  // Where the outcomes go: the game over and the store listen (both sit above the videos).
  static engine::Event<> Revived;            ///< a revival reward, and the close that follows it
  static engine::Event<> RevivalClosed;      ///< a revival video closed without its reward
  static engine::Event<> RevivalShowFailed;  ///< a revival video could not be shown
  static engine::Event<> CoinsEarned;        ///< the store's coins video paid

  /// The next reward goes to the store; set by the store right after it asks for a video.
  bool coins = false;

  /// Shows a rewarded video when the SDK has one; otherwise nothing.
  void ShowRewardedVideo();

  // SDK event handlers.
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
  void RewardedVideoAdShowFailedEvent(const engine::AdError& error);

  void Start() override;
  void OnDestroy() override;

 private:
  bool canReward = false;  // a revival reward came while the video was open
  bool playing_ = false;   // started and not ended: the game's time is stopped
  SdkSubscriptions subscriptions_;
};
