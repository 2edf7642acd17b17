// MenuBall: the ball shot in the menu. Hitting a menu button chooses what happens next; coming
// down on the floor line puts it back at its resting height for the next shot.
#pragma once
#include "platform/core/component.h"

class MenuBall : public engine::Component {
 public:
  float inicialPosY = 0;  ///< local y the ball rests at after it comes down

  /// Coming back with the menu, the ball is still: a flight cut short by leaving the menu is over.
  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Object& other) override;
};
