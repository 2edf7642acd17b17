// SdkSubscriptions: the subscriptions one video listener holds on the ad SDK's events. The SDK
// subscribed to may have been replaced (and freed) by the time they are dropped; only the one
// still installed is touched.
#pragma once
#include <utility>

#include "platform/core/event.h"
#include "platform/services/ads/ad_sdk.h"
#include "platform/services/ads/ad_service.h"

class SdkSubscriptions {
 public:
  /// The SDK whose events the following Add calls subscribe to.
  void Begin(engine::AdSdk& sdk) { sdk_ = &sdk; }
  template <class EventType, class Fn>
  void Add(EventType& event, Fn fn) {
    subscriptions_.Add(event, std::move(fn));
  }
  void Drop() {
    if (!sdk_) return;
    if (engine::AdService::Installed() == sdk_) subscriptions_.DropAll();
    else subscriptions_.Forget();
    sdk_ = nullptr;
  }

 private:
  engine::Subscriptions subscriptions_;
  engine::AdSdk* sdk_ = nullptr;
};
