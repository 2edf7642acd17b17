/*
 * Passes each countdown tick on to whoever listens to Ticked.
 */
#include "game/ads/timer_ad.h"

#include "platform/core/check.h"

engine::Event<> TimerAD::Ticked;

void TimerAD::ChangeTime() {
  if (ENGINE_CHECK(Ticked.size() > 0, "TimerAD without the game over")) Ticked.Raise();
}
