// TimerAD: one tick of the revival offer's countdown, called by an event of the offer panel's
// countdown clip.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"

class TimerAD : public engine::Component {
 public:
  /// Raised by every tick: the game over (above the videos) lowers LoseConditional.timerCount by
  /// one and shows it in LoseConditional.Timer's text.
  static engine::Event<> Ticked;

  void ChangeTime();
};
