// The process-wide ad SDK. The app installs the one it runs with (the local simulated SDK on this
// desktop, a fake in tests); until one is installed, the local simulated SDK is made on first use.
#pragma once
#include <memory>

#include "platform/services/ads/ad_sdk.h"

namespace engine::AdService {
/// The installed SDK (made on first use when none is installed; never null).
AdSdk& Get();
/// Installs `sdk` (null: the next Get() makes a fresh local SDK). Returns the previous one.
std::unique_ptr<AdSdk> Install(std::unique_ptr<AdSdk> sdk);
/// The installed SDK, or null when none is installed yet.
AdSdk* Installed();
}  // namespace engine::AdService
