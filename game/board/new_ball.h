// NewBall: the extra-ball pickup. A ball passing through takes it; the new ball joins the launcher
// at the end of the turn.
#pragma once
#include "platform/core/component.h"

namespace engine {
struct Template;
}

class NewBall : public engine::Component {
 public:
  bool alreadyCatch = false;  ///< taken by a ball
  /// Shown where the pickup was taken ("+1" rising), destroyed after `takenEffectLife` seconds.
  const engine::Template* takenEffect = nullptr;
  float takenEffectLife = 1.f;

  /// Counts one extra ball, tags the cell "Empty" and removes the pickup.
  void CatchBall();

  void OnTriggerEnter(engine::Object& other) override;
};
