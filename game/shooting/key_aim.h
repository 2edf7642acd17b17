// KeyAim: aiming with the keyboard or a gamepad, for a player without a mouse. The arrows (or A
// and D, while developer keys are off) and the left stick turn a direction that always points
// up; Space, Enter or the pad's A fires it. The launcher owns one and asks it each frame it
// waits, unless an open panel's focus has the keys.
#pragma once
#include "platform/core/math.h"

class KeyAim {
 public:
  /// Starts again from `direction` (made to point up at least as steeply as a shot may).
  void PointAt(engine::Vec2 direction);
  /// Reads this frame's keys, stick and buttons, `dt` real seconds after the last frame. True
  /// when the player fired.
  bool Update(float dt);
  /// The aim, a unit vector pointing up.
  engine::Vec2 direction() const;
  /// The keys or the pad have aimed since the last PointAt (the aim line is then shown).
  bool touched() const { return touched_; }

 private:
  float angle_ = 90.f;  ///< degrees from the right, counter-clockwise
  bool touched_ = false;
};
