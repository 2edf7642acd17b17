// ThemeConfiguration: the colour theme of the interface, chosen by the selected ball: the current
// colours other subsystems read. A stand-in until the themes are built: the colours stay white.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

class ThemeConfiguration : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static ThemeConfiguration* Instance;

  engine::Color32 actualColor{255, 255, 255, 255};                   ///< game and menu elements
  engine::Color32 actualColorStore{255, 255, 255, 255};              ///< store elements
  engine::Color32 actualColorAfterOppenedChest{255, 255, 255, 255};  ///< the ball just won

  void Awake() override;
  void OnDestroy() override;
};
