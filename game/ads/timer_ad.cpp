#include "game/ads/timer_ad.h"

#include <string>

#include "game/board/level_manager.h"
#include "game/board/lose_conditional.h"
#include "game/flow/game_manager.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

void TimerAD::ChangeTime() {
  LoseConditional* lc = GameManager::Instance ? GameManager::Instance->loseConditional : nullptr;
  if (!lc && LevelManager::Instance) lc = LevelManager::Instance->loseConditional;
  if (!lc) return;
  lc->timerCount -= 1;
  if (lc->Timer)
    if (auto* t = lc->Timer->GetComponentInChildren<engine::Text>(true)) t->text = std::to_string(lc->timerCount);
}
