// BoardShake: a small shake of the picture when several bricks break at once. It moves the
// camera's drawing offset only, so the pointer, the aim and the physics never see it.
#pragma once
#include "platform/core/component.h"

namespace scene {

class BoardShake : public engine::Component {
 public:
  static BoardShake* Instance;

  int breaksToShake = 3;   ///< breaks within `window` that start a shake
  float window = 0.12f;    ///< game seconds
  float length = 0.3f;     ///< game seconds a shake lasts
  float amplitude = 0.1f;  ///< world units at its start, fading to nothing

  /// A brick broke now.
  void Break();
  bool shaking() const { return shakeLeft_ > 0; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Settle();
  double windowStart_ = -1;
  int breaksInWindow_ = 0;
  float shakeLeft_ = 0;
};

}  // namespace scene
