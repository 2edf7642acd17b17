// ButtonVolume: the icon of a music or effects mute button, kept in step with the mute through
// SoundManager's change events.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Image;
}

class ButtonVolume : public engine::Component {
 public:
  bool Music = true;                   ///< authored: the music button (else the effects button)
  std::string unmutedSprite;           ///< authored: icon while sound is on
  std::string mutedSprite;             ///< authored: icon while muted
  engine::Image* thisImage = nullptr;  ///< the button's own image, taken at creation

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
