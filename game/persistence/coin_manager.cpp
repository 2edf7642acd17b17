/*
 * Credits the coins of the running game to the stored total, with IncrementCoin as the one path
 * for pause, resume and quit.
 */
#include "game/persistence/coin_manager.h"

#include "game/persistence/player_saves.h"
#include "game/persistence/stored_bounds.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

CoinManager* CoinManager::Instance = nullptr;

void CoinManager::Awake() { engine::RegisterInstance(Instance, this, engine::InstanceRule::DestroyNewcomer); }

void CoinManager::OnDestroy() { engine::UnregisterInstance(Instance, this); }

void CoinManager::IncrementCoin() {
  if (coins <= 0) return;
  PlayerSaves::SetInt("Coins", stored_bounds::SaturatingAdd(PlayerSaves::GetInt("Coins", 0), coins, stored_bounds::kMinCoins,
                                                            stored_bounds::kMaxCoins));
  // Zeroed so that the next call adds nothing: with 120 stored and 5 taken, pausing gives 125 and
  // resuming leaves it at 125.
  coins = 0;
}

// Pause and resume both credit: the app may never come back from the background.
void CoinManager::OnApplicationPause(bool) { IncrementCoin(); }
void CoinManager::OnApplicationQuit() { IncrementCoin(); }
