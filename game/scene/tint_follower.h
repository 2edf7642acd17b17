// TintFollower: an image that takes another's colour each frame at its own opacity, so a glow
// keeps the colour the theme gives the picture it surrounds.
#pragma once
#include "platform/core/component.h"

namespace engine {
class Image;
}

namespace scene {

class TintFollower : public engine::Component {
 public:
  engine::Image* source = nullptr;
  float opacity = 1;  ///< multiplies the source's alpha

  void LateUpdate() override;
  static constexpr bool kLateUpdateDrawsOnly = true;  // left out of a scene nobody draws
};

}  // namespace scene
