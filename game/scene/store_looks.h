// Looks on the store screen that follow what the rules hold, without writing any of it: the
// copies a kind has towards evolving on its button, and a price that the coins do not reach
// drawn as out of reach (the offer still takes the press, and the rules answer it).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class SelectItem;
namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace scene {

/// On the store: each owned kind of tiers 1 to 3 shows "copies/needed" under its picture.
class KindCopies : public engine::Component {
 public:
  SelectItem* select = nullptr;
  void LateUpdate() override;
};

/// On an offer card: greyed while the coins shown on the shop are fewer than the price.
class AffordLook : public engine::Component {
 public:
  const engine::Text* coins = nullptr;  ///< the shop's coin count, as it counts up
  const int* price = nullptr;           ///< the rules' price of this offer
  engine::Image* card = nullptr;
  engine::Text* priceText = nullptr;
  engine::Color32 cardColor{}, cardDisabled{}, priceColor{}, priceDisabled{};

  /// The coins shown reach the price (digits read as they stand, none as 0).
  bool Affordable() const;
  void LateUpdate() override;
};

/// On the evolve panel: the evolving kind's name, as the chest's reveal writes it.
class EvolveName : public engine::Component {
 public:
  SelectItem* select = nullptr;
  engine::Text* name = nullptr;
  void LateUpdate() override;
};

}  // namespace scene
