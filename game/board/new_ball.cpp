/*
 * Collects the pickup once: the trigger filters contacts, then CatchBall counts the ball on
 * LevelManager, frees the cell by its tag and destroys the object.
 */
#include "game/board/new_ball.h"

#include "game/audio/effects.h"
#include "game/audio/sound_manager.h"
#include "game/board/board_effects.h"
#include "game/board/level_manager.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

void NewBall::OnTriggerEnter(engine::Object& other) {
  // The flag also covers contacts arriving before the pickup is really gone, so two balls touching
  // it count once.
  if (other.tag != "Player" || alreadyCatch) return;
  CatchBall();
}

void NewBall::CatchBall() {
  // Taken once: a pickup already on its way out pays nothing more.
  if (gameObject().destroyed()) return;
  alreadyCatch = true;
  SoundManager::PlayEffect(effects::kExtraBall);
  if (ENGINE_CHECK(LevelManager::Instance != nullptr, "an extra ball taken without a board"))
    LevelManager::Instance->newBallsCount += 1;
  if (engine::Object* cell = gameObject().parent()) cell->tag = "Empty";
  ShowBoardEffect(*this, takenEffect, takenEffectLife);
  scene().Destroy(&gameObject());
}
