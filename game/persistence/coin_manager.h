// CoinManager: the coins taken during a game, added to the stored "Coins" total at fixed moments
// (app paused, resumed or closed; the final game over; leaving the game screen).
#pragma once
#include "platform/core/component.h"

class CoinManager : public engine::Component {
 public:
  /// The one instance; a second CoinManager destroys its own object at creation.
  static CoinManager* Instance;

  /// Coins taken during the game and not yet added to "Coins" (>= 0).
  int coins = 0;

  /// Adds `coins` to "Coins" (guarded write) and sets `coins` to 0; nothing when `coins` <= 0.
  void IncrementCoin();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
