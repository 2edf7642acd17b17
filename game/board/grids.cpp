/*
 * Decides whether a row may leave the board and collects pickups from it. Both walks go over the
 * row's active descendants by tag, skip what Gone reports, and use the Take helpers, whose result
 * tells whether a pickup component was found. TestToDestroy is more than a query: it can take
 * pickups and still return false when a brick follows them.
 */
#include "game/board/grids.h"

#include "game/board/board_rules.h"
#include "game/board/coin.h"
#include "game/board/level_manager.h"
#include "game/board/new_ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace {

int BoardRows() { return LevelManager::Instance ? static_cast<int>(LevelManager::Instance->gridsInstances.size()) : 0; }

// Objects whose destroy is pending, theirs or an ancestor's (a brick that broke, a pickup taken
// this frame, and what they hold), are already gone for the game.
bool Gone(const engine::Object* o, const engine::Object* row) {
  // Climbs from the object to just below the row; the row's own state is not looked at.
  for (; o && o != row; o = o->parent())
    if (o->destroyed()) return true;
  return false;
}

bool TakeNewBall(engine::Object* o) {
  if (auto* nb = o->GetComponentInChildren<NewBall>()) {
    nb->CatchBall();
    return true;
  }
  return false;
}

bool TakeCoin(engine::Object* o) {
  if (auto* c = o->GetComponentInChildren<Coin>()) {
    c->CatchCoin();
    return true;
  }
  return false;
}

}  // namespace

engine::Object* Grids::Cell(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= gameObject().childCount()) return nullptr;
  return gameObject().GetChild(static_cast<std::size_t>(index));
}

bool Grids::TestToDestroy() {
  const int rows = BoardRows();
  const bool full = rows >= board_rules::kLoseRows;
  const bool debug = BallController::isDebug;
  bool tookBall = false, tookCoin = false;
  for (engine::Object* o : gameObject().ActiveDescendants()) {
    if (Gone(o, &gameObject())) continue;
    if (debug) {
      engine::Log::Info("<Testes");
      // With 7 rows or more, nothing gets past this block, so the result is true whatever the row
      // holds; with 6 or fewer the normal rules apply.
      if (rows > 6) {
        // Developer mode clears any row of a tall board, taking its first pickups.
        if (o->tag == "NewBall" && !tookBall) tookBall = TakeNewBall(o);
        else if (o->tag == "Coin" && !tookCoin) tookCoin = TakeCoin(o);
        continue;
      }
      engine::Log::Info("Testes>");
    }
    if (o->tag == "Empty") continue;
    if (o->tag == "NewBall" && full) {
      // One ball per call: a second one is left untaken but does not hold the row.
      if (!tookBall) tookBall = TakeNewBall(o);
      continue;
    }
    if (o->tag == "Coin" && full) {
      if (!tookCoin) tookCoin = TakeCoin(o);
      continue;
    }
    // Bricks end up here, and so do pickups while the board has fewer than 8 rows.
    return false;
  }
  return true;
}

void Grids::PickNewBallBeforeDestroyAd() {
  for (engine::Object* o : gameObject().ActiveDescendants()) {
    if (Gone(o, &gameObject())) continue;
    if (o->tag == "NewBall") {
      if (TakeNewBall(o)) return;
    } else if (o->tag == "Coin") {
      if (TakeCoin(o)) return;
    }
  }
}
