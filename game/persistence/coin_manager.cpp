#include "game/persistence/coin_manager.h"

#include "game/persistence/player_saves.h"
#include "game/persistence/stored_bounds.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

CoinManager* CoinManager::Instance = nullptr;

void CoinManager::Awake() {
  if (Instance && Instance != this) {
    scene().Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void CoinManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CoinManager::IncrementCoin() {
  if (coins <= 0) return;
  PlayerSaves::SetInt("Coins", stored_bounds::SaturatingAdd(PlayerSaves::GetInt("Coins", 0), coins,
                                                              stored_bounds::kMinCoins, stored_bounds::kMaxCoins));
  coins = 0;
}

// Pause and resume both credit: the app may never come back from the background.
void CoinManager::OnApplicationPause(bool) { IncrementCoin(); }
void CoinManager::OnApplicationQuit() { IncrementCoin(); }
