// What the chest's reveal says about the drawn ball: its name, its tier, "NEW!" for a first copy,
// and on a duplicate the coins counting up on the card itself. The opening clip's events call it.
#pragma once
#include <string>

#include "platform/core/component.h"

class Chest;
class Store;

namespace engine {
class Animator;
class Object;
class Text;
}  // namespace engine

namespace scene {

class ChestReveal : public engine::Component {
 public:
  Chest* chest = nullptr;
  Store* storeCoins = nullptr;  ///< its coin text is the one the duplicate's count climbs on
  engine::Animator* opening = nullptr;
  engine::Text* name = nullptr;
  engine::Text* tier = nullptr;
  engine::Object* newBadge = nullptr;
  engine::Object* duplicate = nullptr;
  engine::Text* paid = nullptr;  ///< the amount as the rules write it
  engine::Text* pay = nullptr;   ///< the amount shown, with its sign
  engine::Text* total = nullptr;

  /// The shown name of a kind: its id in capitals, the default ball as "CLASSIC".
  static std::string ShownName(const std::string& id);

  /// A new opening: nothing of the last draw shows.
  void Hide();
  /// The drawn kind's name, tier and whether it is new, from the chest's pending draw.
  void Show();
  void ShowDuplicate();

  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace scene
