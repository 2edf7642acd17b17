// AdVideoPanel: the full-screen panel of the local simulated ad SDK. The SDK times the video and
// raises its events; this panel only draws it (a title, the seconds left, the close control once
// the video has ended) and ticks the SDK with the real frame step, which keeps running while a
// rewarded video holds the game's time at 0.
#pragma once
#include "platform/core/component.h"
#include "platform/services/ads/local_ad_sdk.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace scene {

class AdVideoPanel : public engine::Component, public engine::AdDisplay {
 public:
  engine::Object* panel = nullptr;         ///< the full-screen panel, shown while a video plays
  engine::Text* title = nullptr;           ///< what kind of video it is
  engine::Text* countdown = nullptr;       ///< whole seconds left
  engine::Object* closeControl = nullptr;  ///< the close control, shown once the video has ended

  void OpenVideo(engine::AdKind kind, float seconds) override;
  void ShowRemaining(float secondsLeft, bool canClose) override;
  void CloseVideo() override;

  /// The close control's action.
  void Close();
  /// A press on the video itself.
  void Press();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::LocalAdSdk* Local() const;
  bool interstitial_ = false;
};

}  // namespace scene
