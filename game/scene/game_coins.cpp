/*
 * Detects coin changes by comparing the pending count with last frame's: a rise starts the bump, a
 * fall rereads the stored total.
 */
#include "game/scene/game_coins.h"

#include <string>

#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace scene {

namespace {
int Pending() { return CoinManager::Instance ? CoinManager::Instance->coins : 0; }
}  // namespace

void GameCoins::OnEnable() {
  stored_ = PlayerSaves::GetInt("Coins");
  // Taken as the baseline, so coins already pending on enable cause no bump.
  pending_ = Pending();
  bumpLeft_ = 0;
}

void GameCoins::LateUpdate() {
  const int now = Pending();
  // The game's coins fell: they went into the stored total, which is read again only then.
  if (now < pending_) stored_ = PlayerSaves::GetInt("Coins");
  if (now > pending_) bumpLeft_ = bumpSeconds;
  pending_ = now;
  if (text) {
    // Widened before adding, so two large ints cannot overflow.
    const long long total = static_cast<long long>(stored_) + now;
    const std::string shown = std::to_string(total);
    if (text->text != shown) text->text = shown;
  }
  bumpLeft_ = bumpLeft_ > 0 ? bumpLeft_ - engine::Time::deltaTime() : 0;
  // Runs from 1 to 0; at the defaults, 0.1 s left gives 0.5 and scale 1.15.
  const float k = bumpSeconds > 0 && bumpLeft_ > 0 ? bumpLeft_ / bumpSeconds : 0;
  const float s = 1 + (bump - 1) * k;
  gameObject().SetLocalScale({s, s});
}

}  // namespace scene
