/*
 * Connects the local ad SDK to a panel in both directions: the SDK calls the display methods to
 * show a video, and the panel passes frame time, close requests and presses back. The SDK is
 * looked up again on each use, and the cast gives null for any other ad service, which turns the
 * call into a no-op. Every widget pointer may be null.
 */
#include "game/scene/board/ad_video_panel.h"

#include <cmath>
#include <string>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/services/ads/ad_service.h"
#include "platform/ui/text.h"

namespace scene {

engine::LocalAdSdk* AdVideoPanel::Local() const { return dynamic_cast<engine::LocalAdSdk*>(&engine::AdService::Get()); }

void AdVideoPanel::Awake() {
  if (engine::LocalAdSdk* sdk = Local()) sdk->SetDisplay(this);
  if (panel) panel->SetActive(false);
}

void AdVideoPanel::OnDestroy() {
  engine::LocalAdSdk* sdk = dynamic_cast<engine::LocalAdSdk*>(engine::AdService::Installed());
  // Unregisters only while this panel is still the display, so a newer panel that has taken over
  // keeps its place.
  if (sdk && sdk->display() == this) sdk->SetDisplay(nullptr);
}

void AdVideoPanel::Update() {
  engine::LocalAdSdk* sdk = dynamic_cast<engine::LocalAdSdk*>(engine::AdService::Installed());
  if (!sdk) return;
  // The installed SDK may have been swapped since creation; the latest panel draws for it.
  if (sdk->display() != this) sdk->SetDisplay(this);
  sdk->Tick(engine::Time::unscaledDeltaTime());
}

void AdVideoPanel::OpenVideo(engine::AdKind kind, float seconds) {
  interstitial_ = kind == engine::AdKind::Interstitial;
  if (title) title->text = interstitial_ ? "ADVERTISEMENT" : "REWARDED VIDEO";
  if (panel) panel->SetActive(true);
  if (closeControl) closeControl->SetActive(false);
  ShowRemaining(seconds, false);
}

void AdVideoPanel::ShowRemaining(float secondsLeft, bool canClose) {
  // Rounds up, so 4.2 seconds left shows 5 and the 1 stays until the time is up.
  if (countdown) countdown->text = canClose ? "" : std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  if (closeControl && canClose && !closeControl->activeSelf()) closeControl->SetActive(true);
}

void AdVideoPanel::CloseVideo() {
  if (panel) panel->SetActive(false);
}

void AdVideoPanel::Close() {
  if (engine::LocalAdSdk* sdk = dynamic_cast<engine::LocalAdSdk*>(engine::AdService::Installed())) sdk->CloseRequested();
}

void AdVideoPanel::Press() {
  if (!interstitial_) return;
  if (engine::LocalAdSdk* sdk = dynamic_cast<engine::LocalAdSdk*>(engine::AdService::Installed())) sdk->Clicked();
}

}  // namespace scene
