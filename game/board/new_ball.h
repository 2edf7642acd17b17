// NewBall: the extra-ball pickup. A ball passing through takes it; the new ball joins the launcher
// at the end of the turn.
#pragma once
#include "platform/core/component.h"

class NewBall : public engine::Component {
 public:
  bool alreadyCatch = false;  ///< taken by a ball

  /// Counts one extra ball, tags the cell "Empty" and removes the pickup.
  void CatchBall();

  void OnTriggerEnter(engine::Object& other) override;
};
