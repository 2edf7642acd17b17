// ButtonVolume: the icon of a music or effects mute button, kept in step with the mute through
// SoundManager's change events.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

#include "platform/core/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ButtonVolume : public engine::Component {
 public:
  bool Music = true;                   ///< authored: the music button (else the effects button)
  std::string unmutedSprite;           ///< authored: icon while sound is on
  std::string mutedSprite;             ///< authored: icon while muted
  engine::Image* thisImage = nullptr;  ///< the button's own image, taken at creation
  /// Authored, optional: the state at a glance, beside the icon. The label reads onText or
  /// offText and the plate takes onColor or offColor.
  engine::Text* stateLabel = nullptr;
  std::string onText = "ON", offText = "OFF";
  engine::Image* plate = nullptr;
  engine::Color32 onColor{255, 255, 255, 255}, offColor{255, 255, 255, 255};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  /// Shows the icon for `muted`.
  void ChangeIcon(bool muted);

 private:
  engine::EventToken token_ = 0;
  bool started_ = false;
};
