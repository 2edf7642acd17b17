// GameCoins: the player's coins on the game screen, the stored total and the coins taken in this
// game, so a taken coin has a counter to fly to. Looks only: the coins are counted and stored
// where the game counts and stores them.
#pragma once
#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace scene {

class GameCoins : public engine::Component {
 public:
  engine::Text* text = nullptr;
  float bump = 1.3f;         ///< the scale a new coin gives the count
  float bumpSeconds = 0.2f;  ///< until it has settled back

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int stored_ = 0;   // "Coins" as last read
  int pending_ = 0;  // the game's coins not yet added to it
  float bumpLeft_ = 0;
};

}  // namespace scene
