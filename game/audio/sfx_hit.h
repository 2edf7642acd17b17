// SFX_Hit: the brick-hit sound, at most one every 0.05 s of game time (silent while time stands
// still), each at a slightly different pitch and in the timbre of the brick hit.
#pragma once
#include "platform/core/component.h"

class SFX_Hit : public engine::Component {
 public:
  static bool down;    ///< a hit may sound now
  static float timer;  ///< game seconds since the last hit sound

  /// A ball hit a brick; `timbre` (effects::HitTimbre) is the sound it makes, if it sounds.
  static void Hit(int timbre = 0);

  /// A new scene starts ready to sound (the class-wide state outlives a scene).
  void Awake() override;
  void Update() override;
};
