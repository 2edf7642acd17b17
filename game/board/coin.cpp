/*
 * Takes a coin pickup once, when a ball enters it or when Grids collects it from a row, then
 * empties the cell and removes the object.
 */
#include "game/board/coin.h"

#include "game/audio/effects.h"
#include "game/audio/sound_manager.h"
#include "game/board/board_effects.h"
#include "game/persistence/coin_manager.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

void Coin::OnTriggerEnter(engine::Object& other) {
  if (other.tag != "Player" || alreadyCatch) return;
  CatchCoin();
}

void Coin::CatchCoin() {
  // Grids calls this directly, past the alreadyCatch test, so a coin already awaiting removal must
  // not count again.
  if (gameObject().destroyed()) return;
  alreadyCatch = true;
  SoundManager::PlayEffect(effects::kCoin);
  if (ENGINE_CHECK(CoinManager::Instance != nullptr, "a coin taken without the coin counter")) CoinManager::Instance->coins += 1;
  if (engine::Object* cell = gameObject().parent()) cell->tag = "Empty";
  ShowBoardEffect(*this, takenEffect, takenEffectLife);
  scene().Destroy(&gameObject());
}
