// Coin: the coin pickup of every fifth level. A ball passing through takes it into the coins of the
// game (CoinManager.coins).
#pragma once
#include "platform/core/component.h"

namespace engine {
struct Template;
}

class Coin : public engine::Component {
 public:
  bool alreadyCatch = false;  ///< taken by a ball
  /// Shown where the pickup was taken ("+1" rising), destroyed after `takenEffectLife` seconds.
  const engine::Template* takenEffect = nullptr;
  float takenEffectLife = 1.f;

  /// Counts one coin of the game, tags the cell "Empty" and removes the pickup.
  void CatchCoin();

  void OnTriggerEnter(engine::Object& other) override;
};
