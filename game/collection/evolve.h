// Evolve: the progress towards evolving the chosen kind (a row of small balls, one lit per copy)
// and the evolve button's visibility. Evolving itself is SelectItem::CraftBallLevel2.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class Evolve : public engine::Component {
 public:
  /// Every new instance registers over the old one.
  static Evolve* instance;

  /// Seconds between two progress balls lighting up.
  static constexpr float kLightStep = 0.1f;

  // ---- authored ----
  std::vector<engine::Image*> MiniBallsEvolve;           ///< one per copy needed
  engine::Color32 colorStandartMiniballs{0, 0, 0, 255};  ///< a progress ball not lit

  /// Lights the progress of the kind at (tier, skin) and shows the evolve button when it holds
  /// enough copies and is not of tier 4 (hides it otherwise).
  void InteractCraftButton(int tier, int skin);
  /// Darkens every progress ball, then lights `amount` of them one by one.
  void MiniBallsEvolveAnimation(int amount);
  void RestoreColorMiniBallsEvolve();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task LightMiniBalls(int amount);
};

/// Lets an authored button register itself as the evolve button.
class ButtonManager : public engine::Component {
 public:
  void SetButtonInSelectItemCraft(engine::Object* btn);
};
