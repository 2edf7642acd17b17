/*
 * Plays the pulse once when the row count, sampled in each LateUpdate, climbs to rowsToReach from
 * a lower count that was not zero.
 */
#include "game/scene/board/lose_line_pulse.h"

#include "game/board/level_manager.h"
#include "platform/ui/animator.h"

namespace scene {

void LoseLinePulse::OnEnable() { lastRows_ = 0; }

void LoseLinePulse::LateUpdate() {
  const std::size_t rows = LevelManager::Instance ? LevelManager::Instance->gridsInstances.size() : 0;
  if (pulse && rows >= rowsToReach && lastRows_ < rowsToReach && lastRows_ > 0) pulse->Play("Lose Line Pulse");
  lastRows_ = rows;
}

}  // namespace scene
