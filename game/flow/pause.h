// Pause: stops a running turn and lets it go on later exactly where it stopped. Time runs on at
// scale 1; every ball's velocity is saved and zeroed, the launcher goes to PAUSE and the stream
// is suspended.
#pragma once
#include "game/shooting/ball_controller.h"
#include "platform/core/component.h"

namespace engine {
class Object;
}

class Pause : public engine::Component {
 public:
  BallController* ballController = nullptr;  ///< the launcher, taken from GameManager at creation
  EnumBallState oldState = WAITING;          ///< launcher state before the pause
  float oldTime = 1;                         ///< time scale before the pause
  int oldPositional = -1;                    ///< launcher positional before the pause
  bool canLeave = false;                     ///< launcher callLeaveOnUpdate before the pause
  engine::Object* pausePanel = nullptr;      ///< the "PAUSED" panel (authored)

  /// Toggles between paused and running (the pause and resume controls call it).
  void PauseGame();
  /// Ends a pause the game ends itself (the revival offer): PauseGame(), and the panel goes.
  void Resume();

  void Awake() override;
  /// Esc or the pad's Start works the pause and resume controls, as a click on them would.
  void Update() override;
};
