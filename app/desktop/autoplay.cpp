/*
 * Plays by feeding pointer events to the session's input, one phase per call: press, drag,
 * release. The shot count grows only on release, so the direction holds through all three.
 */
#include "app/desktop/autoplay.h"

#include "app/headless/game_session.h"
#include "game/flow/game_manager.h"
#include "game/shooting/ball_controller.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace desktop {

void Autoplay::Step(headless::GameSession& session) {
  GameManager& gm = session.gameManager();
  engine::Input& input = session.input();
  const engine::Vec2 anchor = headless::kPullBackAnchor;
  // Low shots to either side, turn about.
  const engine::Vec2 dir = engine::Vec2{shots_ % 2 ? 0.8f : -0.8f, 0.6f}.Normalized();
  switch (phase_) {
    case 0:
      if (gm.StateScene == GAMING && session.launcher().StateBall == WAITING && !gm.InTransition()) {
        input.PointerDown(anchor);
        phase_ = 1;
      } else if (gm.StateScene == GAMING && !gm.InTransition()) {
        engine::EventSystem::ClickObject(session.scene(), "BtnPlayAgain");  // there once a game is over for good
      }
      break;
    case 1:
      // The pull goes against the shot: with shots_ at 0 the direction is (-0.8, 0.6), so the
      // pointer moves by 0.8 and -0.6 of the pull length.
      input.PointerMove(anchor - dir * headless::kPullBackLength);
      phase_ = 2;
      break;
    default:
      // The same point as the drag, so letting go does not change the aim.
      input.PointerUp(anchor - dir * headless::kPullBackLength);
      phase_ = 0;
      ++shots_;
      break;
  }
}

}  // namespace desktop
