// TimerAD: one tick of the revival offer's countdown, called by an event of the offer panel's
// countdown clip.
#pragma once
#include "platform/core/component.h"

class TimerAD : public engine::Component {
 public:
  /// Lowers LoseConditional.timerCount by one and shows it in LoseConditional.Timer's text.
  void ChangeTime();
};
