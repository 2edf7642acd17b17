// SelectItem: the ball selection: puts the selected ball into the menu and the game.
// A stand-in until the collection is built: there is one ball kind and nothing to choose.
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
