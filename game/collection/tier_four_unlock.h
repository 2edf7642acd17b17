// TierFourUnlock: tier-4 kinds are never drawn from a chest; they are always owned. Shortly after
// the start (and again whenever cloud sync applies a downloaded inventory) it marks them owned,
// saves, and shows their unlocked pictures.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Object;
}
class SelectItem;

class TierFourUnlock : public engine::Component {
 public:
  /// Seconds after the start at which the tier-4 kinds are unlocked.
  static constexpr float kUnblockDelay = 0.1f;

  SelectItem* selectItem = nullptr;
  std::vector<engine::Object*> SpriteUnBlocked;  ///< the unlocked pictures of the tier-4 area
  std::vector<engine::Object*> SpriteBlocked;    ///< the locked pictures of the tier-4 area

  /// Shows the unlocked pictures, owns every tier-4 kind at level 1, saves and reloads.
  void Unblock();

  void Start() override;
};
