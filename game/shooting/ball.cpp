/*
 * Takes one ball through a turn as a small state machine: pinned at the launch point, flying,
 * sliding to the landing point, pinned there. The launcher sets WAITTOPLAY and PLAYING; the floor
 * trigger sets WAITINGALL, and the end of the slide sets WAITING. Balls share the turn through the
 * launcher: the first to land fixes arrivePos, every landing lowers countBallsOver, and the ball
 * that brings it to zero runs NextLevel once its own slide is over.
 */
#include "game/shooting/ball.h"

#include <cmath>

#include "game/online/feedback.h"
#include "game/shared/game_flow_state.h"
#include "game/shooting/ball_controller.h"
#include "game/shooting/shooting_rules.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

using engine::Vec2;

const char* EnumStateEachBallName(EnumStateEachBall s) {
  switch (s) {
    case EnumStateEachBall::WAITTOPLAY: return "WAITTOPLAY";
    case EnumStateEachBall::PLAYING: return "PLAYING";
    case EnumStateEachBall::WAITINGALL: return "WAITINGALL";
    case EnumStateEachBall::WAITING: return "WAITING";
  }
  return "UNKNOWN";
}

namespace {
engine::Object* AntiBugOf(engine::Object* ball) { return ball ? ball->FindChild("AntiBug") : nullptr; }
}  // namespace

engine::Event<> Ball::TurnEnded;

// Fills just the pointers that are still null, so running it from both Awake and Start does no
// harm.
void Ball::TakeParts() {
  if (!rb) rb = GetComponent<engine::Rigidbody2D>();
  if (!col) col = GetComponent<engine::Collider2D>();
}

void Ball::Awake() { TakeParts(); }

// Until the launcher is known here, Update and the landing return without doing anything.
void Ball::Start() {
  TakeParts();
  if (GameFlowState::Instance) ballController = GameFlowState::Instance->ballController;
}

engine::Object* Ball::AntiBug() const { return AntiBugOf(&gameObject()); }

Vec2 Ball::localPosition() const { return gameObject().localPosition().xy(); }

void Ball::SetLocalPosition(Vec2 p) {
  const engine::Vec3 old = gameObject().localPosition();
  gameObject().SetLocalPosition({p.x, p.y, old.z});
}

void Ball::SetVelocity(Vec2 v) {
  if (rb) rb->SetVelocity(v);
}

Vec2 Ball::velocity() const { return rb ? rb->velocity() : Vec2{}; }

void Ball::Update() {
  GameFlowState* gm = GameFlowState::Instance;
  if (!gm || gm->StateScene != GAMING || !ballController) return;
  switch (StateInstanceBall) {
    case EnumStateEachBall::WAITTOPLAY:
      // Repeated every frame, so the ball stays on the launch point until its turn in the stream
      // comes.
      SetLocalPosition(start);
      SetVelocity({0, 0});
      break;
    case EnumStateEachBall::PLAYING:
      // A force handed to the body just before the pause (the anti-stuck push) must not move it.
      if (ballController->isPause) SetVelocity({0, 0});
      break;
    case EnumStateEachBall::WAITINGALL: Slide(); break;
    case EnumStateEachBall::WAITING:
      // A resting ball follows arrivePos, so moving that point moves all the waiting balls with
      // it.
      SetLocalPosition(ballController->arrivePos);
      SetVelocity({0, 0});
      break;
  }
}

void Ball::Slide() {
  BallController& bc = *ballController;
  const float dx = localPosition().x - bc.arrivePos.x;
  // The side is noted once per slide, since the test below compares against it; the flag is
  // cleared at the end for the next turn.
  if (!waitingAll) {
    waitingAll = true;
    distancePositive = dx > 0;
  }
  // The pause holds a sliding ball where it is, like every flying one: otherwise the last ball
  // could end the turn while paused and the resume would put back the in-flight launcher state.
  if (bc.isPause) return;
  // The slide ends when the ball is close enough or has changed sides. A ball at 5 heading for 2
  // starts with dx 3; if a long frame carries it to 1.8, dx is negative and ChangeToWaiting sets
  // it exactly on 2.
  if (std::fabs(dx) >= shooting_rules::kSlideSnapDistance && (dx > 0) == distancePositive) {
    if (engine::Time::timeScale() <= 0) return;  // time stopped (a video plays): no real-time slide either
    const engine::Vec3 p = gameObject().localPosition();
    const engine::Vec3 dir = (engine::Vec3{bc.arrivePos.x, bc.arrivePos.y, 0} - p).Normalized();
    // Real time, not the scaled step over the scale: a speed-up in this frame scaled the step
    // for the old scale, and dividing it by the new one flung the ball past the wall.
    gameObject().SetLocalPosition(p + dir * (engine::Time::unscaledDeltaTime() * shooting_rules::kSlideSpeed));
    return;
  }
  waitingAll = false;
  ChangeToWaiting();
}

// Because a ball must be PLAYING, a second touch of the trigger after landing cannot lower the
// count again.
void Ball::OnTriggerEnter(engine::Object& other) {
  if (other.tag != "StopPlaying" || StateInstanceBall != EnumStateEachBall::PLAYING || !ballController) return;
  BallController& bc = *ballController;
  SetVelocity({0, 0});
  const float x = localPosition().x;
  if (!bc.alreadyArrive) {
    bc.arrivePos = {x, 0};
    bc.alreadyArrive = true;
    first = true;
    bc.firstBallArrive = &gameObject();
  }
  // With three balls the count goes 2, 1, 0, and the third landing marks its ball as last.
  bc.countBallsOver -= 1;
  if (bc.countBallsOver <= 0) last = true;
  StateInstanceBall = EnumStateEachBall::WAITINGALL;
  // The ball may have sunk into the trigger by any depth; putting it on the floor line makes the
  // slide level.
  SetLocalPosition({x, bc.startPosY});
}

void Ball::ChangeToWaiting() {
  if (!ballController) return;
  SetLocalPosition(ballController->arrivePos);
  // Resting balls lie on one spot, so their shapes are off until the launcher switches them on at
  // the shot.
  if (col) col->SetEnabled(false);
  SetVelocity({0, 0});
  CountOfWall = 0;
  StateInstanceBall = EnumStateEachBall::WAITING;
  // The first ball to land keeps its marker, so one picture stands for the whole pile; the others
  // hide theirs on arrival.
  if (first) {
    first = false;
  } else if (engine::Object* marker = AntiBug()) {
    marker->SetActive(false);
  }
  if (last) {
    NextLevel();
    last = false;
  }
}

void Ball::NextLevel() {
  BallController& bc = *ballController;
  bc.startPos = bc.arrivePos;
  // Hide first, then show: when the main ball was also the first to land, the other order would
  // leave it without its marker.
  if (engine::Object* marker = AntiBugOf(bc.firstBallArrive)) marker->SetActive(false);
  if (engine::Object* marker = AntiBugOf(bc.MainBall)) marker->SetActive(true);
  // Set before the event, so its listeners already find the launcher waiting and startPos moved to
  // the new spot.
  bc.StateBall = WAITING;
  if (ENGINE_CHECK(TurnEnded.size() > 0, "a turn ended without a board")) TurnEnded.Raise();
  bc.countBallsOver = 0;
  engine::Time::SetTimeScale(1);
  if (Feedback::Instance && Feedback::Instance->feedBack2x) Feedback::Instance->feedBack2x->SetActive(false);
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.other || collision.other->tag != "StopPlaying") {
    CountOfWall = 0;
    return;
  }
  // Contacts with anything else reset the count, so a ball that also hits bricks is not taken for
  // stuck. The push leaves the count standing: a ball still flat at the next wall is pushed again.
  CountOfWall += 1;
  if (CountOfWall < shooting_rules::kStuckWallContacts) return;
  if (std::fabs(velocity().y) < shooting_rules::kStuckVerticalSpeed && rb)
    rb->AddForce(Vec2{0, -1} * shooting_rules::kStuckPush, engine::ForceMode::Force);
}
