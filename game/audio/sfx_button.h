// SFX_Button: a button's click sound. The handler is added the first time the component is
// enabled and kept for the object's life, so a button hidden and shown again clicks once.
#pragma once
#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

class SFX_Button : public engine::Component {
 public:
  engine::AudioSource* sfxButton = nullptr;  ///< authored: the click's source
  bool addListenerBtn = false;               ///< the click handler has been added

  void OnEnable() override;
};
