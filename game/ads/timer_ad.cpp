/*
 * Lowers the countdown kept in LoseConditional, reached through GameManager, and holds no state of
 * its own.
 */
#include "game/ads/timer_ad.h"

#include <string>

#include "game/board/lose_conditional.h"
#include "game/flow/game_manager.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

void TimerAD::ChangeTime() {
  GameManager* gm = GameManager::Instance;
  if (!ENGINE_CHECK(gm && gm->loseConditional, "TimerAD without the game over")) return;
  LoseConditional* lc = gm->loseConditional;
  // The count drops even when there is no Timer or text to show it.
  lc->timerCount -= 1;
  if (lc->Timer)
    if (auto* t = lc->Timer->GetComponentInChildren<engine::Text>(true)) t->text = std::to_string(lc->timerCount);
}
