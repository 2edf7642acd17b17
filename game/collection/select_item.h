// SelectItem: the ball selection. This small core puts the selected ball into the menu and the
// game; the catalogue, the inventory and the selection screen come with the collection subsystem.
#pragma once
#include "platform/core/component.h"

class SelectItem : public engine::Component {
 public:
  /// Every new instance registers over the old one.
  static SelectItem* instance;

  /// The menu ball shows the selected ball.
  void SetPrefabInMenu();
  /// The launcher's balls are made from the selected ball's template; its first ball becomes the
  /// launcher's main ball and the game's gamingBall.
  void SetNewPrefabInGame();

  void Awake() override;
  void OnDestroy() override;
};
