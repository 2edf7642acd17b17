/*
 * Keeps the process-wide ad SDK in a function-local static built on first use. Install() moves the
 * old SDK out to its caller, so a reference from an earlier Get() lives only as long as that
 * caller keeps it.
 */
#include "platform/services/ads/ad_service.h"

#include "platform/services/ads/local_ad_sdk.h"

namespace engine::AdService {
namespace {
std::unique_ptr<AdSdk>& Slot() {
  static std::unique_ptr<AdSdk> sdk;
  return sdk;
}
}  // namespace

AdSdk& Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<LocalAdSdk>();
  return *s;
}

std::unique_ptr<AdSdk> Install(std::unique_ptr<AdSdk> sdk) {
  std::unique_ptr<AdSdk> old = std::move(Slot());
  Slot() = std::move(sdk);
  return old;
}

AdSdk* Installed() { return Slot().get(); }
}  // namespace engine::AdService
