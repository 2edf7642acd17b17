/*
 * Freezes and restores a running turn through one toggle, PauseGame, which keeps ball velocities
 * in the launcher and the launcher's own state in this component. Keys reach it by clicking the
 * screen's controls, while Resume calls it directly.
 */
#include "game/flow/pause.h"

#include "game/flow/game_manager.h"
#include "game/shooting/ball.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/physics/rigidbody2d.h"

// GameManager must have found its launcher before this runs; otherwise ballController stays null
// and the keys and Resume do nothing.
void Pause::Awake() {
  GameManager* gm = GameManager::Instance;
  if (ENGINE_CHECK(gm && gm->ballController, "Pause without the launcher")) ballController = gm->ballController;
}

void Pause::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape) && !engine::Input::GetPadButtonDown(engine::PadButton::Start)) return;
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->StateScene != GAMING || gm->InTransition() || !ballController) return;
  // The controls themselves, so the keys do exactly what a click does (and nothing while they
  // are not on screen: the game-over panels, a video).
  engine::EventSystem::ClickObjectUnrecorded(scene(), ballController->isPause ? "BtnResume" : "BtnPause");
}

void Pause::Resume() {
  // PauseGame is a toggle, so without this test a call outside a pause would start one.
  if (!ballController || !ballController->isPause) return;
  PauseGame();
  if (pausePanel) pausePanel->SetActive(false);
}

void Pause::PauseGame() {
  if (!ENGINE_CHECK(ballController != nullptr, "PauseGame without the launcher")) return;
  BallController& bc = *ballController;
  // Velocities are matched to balls by order alone: the first saved goes to the first ball that is
  // not null. allBalls must therefore keep its order during a pause.
  for (Ball* b : bc.allBalls) {
    if (!b) continue;
    if (bc.isPause) {
      if (bc.allBallsVelocity.empty()) continue;
      b->SetVelocity(bc.allBallsVelocity.front());
      bc.allBallsVelocity.erase(bc.allBallsVelocity.begin());
    } else {
      bc.allBallsVelocity.push_back(b->velocity());
      b->SetVelocity({0, 0});
      // A push queued for the next step (the anti-stuck one) would move the ball while paused.
      if (b->rb) b->rb->ClearForces();
    }
  }
  // Flipped after the loop, which needs the old value; below, true means a pause has just begun.
  bc.isPause = !bc.isPause;
  if (bc.isPause) {
    oldState = bc.StateBall;
    oldTime = engine::Time::timeScale();
    engine::Time::SetTimeScale(1);
    bc.StateBall = PAUSE;
    oldPositional = bc.positional;
    bc.positional = -1;
    canLeave = bc.callLeaveOnUpdate;
    bc.callLeaveOnUpdate = false;
  } else {
    bc.StateBall = oldState;
    engine::Time::SetTimeScale(oldTime);
    bc.positional = oldPositional;
    oldPositional = -1;
    bc.callLeaveOnUpdate = canLeave;
    canLeave = false;
    bc.allBallsVelocity.clear();
  }
}
