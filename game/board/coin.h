// Coin: the coin pickup of every fifth level. A ball passing through takes it into the coins of the
// game (CoinManager.coins).
#pragma once
#include "platform/core/component.h"

class Coin : public engine::Component {
 public:
  bool alreadyCatch = false;  ///< taken by a ball

  /// Counts one coin of the game, tags the cell "Empty" and removes the pickup.
  void CatchCoin();

  void OnTriggerEnter(engine::Object& other) override;
};
