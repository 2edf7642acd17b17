/*
 * Turns a pull-back of the pointer or the key aim into a shot and releases the balls one after
 * another. Update reads the input and takes StateBall from WAITING through DRAGGING and LEAVING to
 * PLAYING. In the menu, Leaving pushes the single ball at once; in the game it stores the
 * direction and raises callLeaveOnUpdate, and FixedUpdate sends the stream out over many physics
 * steps, with `positional` as its cursor. Once the last ball is away, MultiplyTime counts towards
 * the speed-up. The turn ends in Ball::NextLevel, which puts StateBall back to WAITING.
 */
#include "game/shooting/ball_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/online/feedback.h"
#include "game/persistence/saved_game.h"
#include "game/shared/game_flow_state.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooting_rules.h"
#include "platform/core/camera.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/text.h"

using engine::Input;
using engine::Key;
using engine::Vec2;

bool BallController::isDebug = false;
engine::Event<> BallController::ShotReleased;

const char* EnumBallStateName(EnumBallState s) {
  switch (s) {
    case PLAYING: return "PLAYING";
    case LEAVING: return "LEAVING";
    case DRAGGING: return "DRAGGING";
    case WAITING: return "WAITING";
    case PAUSE: return "PAUSE";
    case GAMEOVER: return "GAMEOVER";
  }
  return "UNKNOWN";
}

namespace {

// The edges count as inside.
bool InsideLayout(Vec2 screen) {
  return screen.x >= 0 && screen.x <= engine::kReferenceWidth && screen.y >= 0 && screen.y <= engine::kReferenceHeight;
}

// A valid aim is long enough and points up; it is then normalised with its y raised to the floor.
bool ValidAim(Vec2 aim) { return aim.Length() > shooting_rules::kMinAimLength && aim.Normalized().y > 0; }
// Raises y alone, so the result can be slightly longer than 1: with a floor of 0.1, a nearly level
// (1, 0.02) becomes about (1, 0.1), of length 1.005. The aim's length is lost here, so ValidAim
// has to be asked first.
Vec2 FlooredAim(Vec2 aim) {
  Vec2 n = aim.Normalized();
  if (n.y <= shooting_rules::kMinAimY) n.y = shooting_rules::kMinAimY;
  return n;
}

void ShowLabel(engine::Text* label, bool on) {
  if (label) label->gameObject().SetActive(on);
}

}  // namespace

void BallController::Awake() {
  // A scene is a run of the game: developer mode starts off in each.
  isDebug = false;
}

// While the pointer is outside the layout the last point inside it is returned, so a drag that
// leaves the window holds its aim instead of jumping.
Vec2 BallController::PointerWorld() {
  const Vec2 screen = Input::mousePosition();
  if (InsideLayout(screen))
    if (engine::Camera* cam = engine::Camera::main()) lastPointerWorld_ = cam->ScreenToWorldPoint(screen).xy();
  return lastPointerWorld_;
}

void BallController::SetLinesEnabled(bool on) {
  for (engine::LineRenderer* l : {aimLine, aimLineBallMenu, aimLineBallGame})
    if (l) l->SetEnabled(on);
}

void BallController::ZeroVelocity(engine::Object* ball) {
  if (!ball) return;
  if (auto* rb = ball->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
}

void BallController::DeveloperKeys() {
  if (Input::GetDevKeyDown(Key::D)) isDebug = !isDebug;
  // Leaving here keeps the time scale untouched in a normal game. In developer mode the scale is
  // written every frame, which also overrides the speed-up set by MultiplyTime.
  if (!isDebug) return;
  if (Input::GetDevKeyDown(Key::F)) multplytime = !multplytime;
  if (multplytime) {
    if (Input::GetDevKeyDown(Key::P)) {
      newTime += 1;
      engine::Log::Info("Time = " + std::to_string(newTime));
    }
    if (Input::GetDevKeyDown(Key::M)) {
      // Held at 1 or more, so the keys cannot stop time.
      newTime = std::max(newTime - 1, 1);
      engine::Log::Info("Time = " + std::to_string(newTime));
    }
  }
  engine::Time::SetTimeScale(multplytime ? static_cast<float>(newTime) : 1.f);
}

void BallController::Update() {
  DeveloperKeys();
  GameFlowState* gm = GameFlowState::Instance;
  if (!gm) return;
  const EnumSceneManager screen = gm->StateScene;
  if (static_cast<int>(screen) != keyAimScreen_) {
    // Each visit to a screen starts the key aim where a player most likely wants it: the menu on
    // PLAY, so one fire starts a game, and a game straight up.
    keyAimScreen_ = static_cast<int>(screen);
    keyAim_.PointAt(screen == MENU ? TowardPlay() : Vec2{0, 1});
  }

  // The store takes no aim; it falls through to the end, where the lines are switched off.
  if (screen != STORE) {
    if (StateBall == DRAGGING) {
      if (screen == GAMING) {
        if (atiBugMain && !atiBugMain->activeSelf()) atiBugMain->SetActive(true);
        for (Ball* b : allBalls)
          if (b) b->SetVelocity({0, 0});
      } else {
        ZeroVelocity(MainBall);
      }
      // This call may fire the shot or cancel it. StateBall is then no longer DRAGGING, and the
      // check at the end of Update clears the lines in the same frame.
      Dragging();
    } else if (StateBall != WAITING) {
      // A shot in flight, a pause or a finished game accepts no aim.
      SetLinesEnabled(false);
      return;
    } else {
      if (screen == GAMING) {
        if (isDebug) {
          engine::Log::Info("<Testes");
          // Developer mode starts a drag without a press; the next Update lets Dragging pick a
          // random aim and fire, so turns play themselves.
          StateBall = DRAGGING;
          engine::Log::Info("Testes>");
        }
        if (atiBugMain && !atiBugMain->activeSelf()) atiBugMain->SetActive(true);
      } else {
        ZeroVelocity(MainBall);
      }
      // A press on an interface control (pause, resume, home) is the control's, not an aim; a
      // press outside the window or under a screen transition's fade is nothing at all.
      if (Input::GetMouseButtonDown(0) && !Input::pressOverControl() && InsideLayout(Input::mousePosition()) &&
          !gm->InTransition()) {
        StateBall = DRAGGING;
        // The press point is the fixed end of the pull-back; Dragging measures from it, beginning
        // with the next frame.
        inicialPos = PointerWorld();
      } else if (!gm->InTransition() && !engine::FocusNavigator::OwnsKeys() && AimWithKeys(screen)) {
        return;
      }
    }
  }
  if (StateBall != DRAGGING) {
    // The key aim's line stays while the keys aim; the pull-back lines go.
    const bool keyLine = StateBall == WAITING && screen != STORE && keyAim_.touched();
    if (keyLine) {
      if (aimLine) aimLine->SetEnabled(false);
      // Hides the line of the screen that is not showing; the current one was just drawn by
      // AimWithKeys.
      if (engine::LineRenderer* other = screen == GAMING ? aimLineBallMenu : aimLineBallGame) other->SetEnabled(false);
    } else {
      SetLinesEnabled(false);
    }
  }
}

// Gives the plain difference of the two positions, not a unit vector, and straight up when the
// ball or the button is not found.
Vec2 BallController::TowardPlay() {
  GameFlowState* gm = GameFlowState::Instance;
  engine::Object* from = gm && gm->menuBall ? gm->menuBall : MainBall;
  engine::Object* play = scene().FindWithTag("BtnPlay");
  if (!from || !play) return {0, 1};
  return play->position().xy() - from->position().xy();
}

// Returns true just for a shot. While the player is still aiming it draws the line and returns
// false, so Update goes on to tidy up the other lines.
bool BallController::AimWithKeys(EnumSceneManager screen) {
  const bool fire = keyAim_.Update(engine::Time::unscaledDeltaTime());
  if (!fire && !keyAim_.touched()) return false;
  Aim = FlooredAim(keyAim_.direction() * shooting_rules::kKeyAimLength);
  if (fire) {
    StateBall = LEAVING;
    Leaving();
    return true;
  }
  GameFlowState* gm = GameFlowState::Instance;
  if (screen == GAMING) ShowAimLine(aimLineBallGame, MainBall);
  else ShowAimLine(aimLineBallMenu, gm ? gm->menuBall : nullptr);
  return false;
}

// Draws from the ball to the first thing the ray meets on `layer`. It reads Aim, which must be set
// and floored before the call so that the line shows the shot as it will leave.
void BallController::ShowAimLine(engine::LineRenderer* line, engine::Object* from) {
  if (!line) return;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  if (!from || !world) {
    line->SetEnabled(false);
    return;
  }
  const Vec2 origin = from->position().xy();
  const engine::RaycastHit2D hit = world->Raycast(origin, Aim, INFINITY, layer);
  if (!hit) {  // an open side in the authored frame; nothing to point at
    line->SetEnabled(false);
    return;
  }
  line->SetPosition(0, {origin.x, origin.y, 0});
  line->SetPosition(1, {hit.point.x, hit.point.y, 0});
  line->SetEnabled(true);
}

void BallController::Dragging() {
  GameFlowState* gm = GameFlowState::Instance;
  const bool gaming = gm && gm->StateScene == GAMING;
  finalPos = PointerWorld();
  // The ball flies opposite to the pull: pressed at (0, 0) and dragged to (1, -3), the aim is (1,
  // 3), which normalises to about (0.32, 0.95).
  Aim = inicialPos - finalPos;

  if (isDebug && gaming) {
    engine::Log::Info("<Testes");
    const float x = engine::Random::Range(-1.f, 1.f);
    // With y at 0.5 or more the random aim points upwards, so it skips the validity test; Leaving
    // normalises it.
    const float y = engine::Random::Range(0.5f, 1.f);
    Aim = {x, y};
    StateBall = LEAVING;
    Leaving();
    engine::Log::Info("Testes>");
    return;
  }

  if (Input::GetMouseButtonUp(0)) {
    // Tested on the raw drag, before its length is normalised away. A tap or a pull that aims
    // level or downwards cancels the shot.
    if (ValidAim(Aim)) {
      Aim = FlooredAim(Aim);
      StateBall = LEAVING;
      Leaving();
      return;
    }
    StateBall = WAITING;  // cancelled; the lines go at the end of the frame
  }

  if (ValidAim(Aim)) {
    Aim = FlooredAim(Aim);
    if (gaming) {
      ShowAimLine(aimLineBallGame, MainBall);
    } else {
      ShowAimLine(aimLineBallMenu, gm ? gm->menuBall : nullptr);
    }
  } else {
    // Without a valid aim the trajectory goes and the pull-back line stays, which shows that a
    // release now would not fire.
    if (aimLineBallGame) aimLineBallGame->SetEnabled(false);
    if (aimLineBallMenu) aimLineBallMenu->SetEnabled(false);
  }
  if (aimLine) {
    aimLine->SetPosition(0, {inicialPos.x, inicialPos.y, 0});
    aimLine->SetPosition(1, {finalPos.x, finalPos.y, 0});
    aimLine->SetEnabled(true);
  }
}

void BallController::Leaving() {
  GameFlowState* gm = GameFlowState::Instance;
  // Listeners run before the balls are pushed and while StateBall is still LEAVING.
  ShotReleased.Raise();
  const EnumSceneManager screen = gm ? gm->StateScene : MENU;
  if (isDebug && screen == GAMING) {
    engine::Log::Info("<Testes");
    Aim = Aim.Normalized();
    engine::Log::Info("Testes>");
  }
  if (screen == GAMING) {
    LeavingGaming();
  } else if (screen == MENU) {
    LeavingMenu();
  }
  // Set in the same call, before the stream has sent its first ball; MultiplyTime gives up at once
  // if it does not find PLAYING.
  StateBall = PLAYING;
}

// No ball moves here: the direction goes into the saved game, and the flag hands the release over
// to FixedUpdate.
void BallController::LeavingGaming() {
  if (ENGINE_CHECK(SavedGame::instance != nullptr, "a shot without the saved game"))
    SavedGame::instance->SetDirection(Aim.x, Aim.y);
  callLeaveOnUpdate = true;
}

// The menu has one ball, so the full force goes in at once, without the stream's factor.
void BallController::LeavingMenu() {
  if (!MainBall) return;
  if (auto* rb = MainBall->GetComponent<engine::Rigidbody2D>())
    rb->AddForce(Aim * static_cast<float>(force), engine::ForceMode::Force);
}

// Works in two phases. A negative `positional` means the volley is not prepared: one step resets
// the landing data and pins the balls to startPos. Later steps release them, and a pause simply
// stops the cursor where it is.
void BallController::FixedUpdate() {
  if (isPause || !callLeaveOnUpdate) return;
  if (positional < 0) {
    alreadyArrive = false;
    // The whole volley is counted before the first ball leaves, so early landings cannot bring the
    // count to zero while others still wait to be fired.
    countBallsOver = static_cast<int>(allBalls.size());
    for (Ball* b : allBalls) {
      if (!b) continue;
      b->StateInstanceBall = EnumStateEachBall::WAITTOPLAY;
      b->start = startPos;
    }
    positional = 0;
    return;
  }
  const int n = static_cast<int>(allBalls.size());
  // The loop returns while a delay runs and picks up at the stored index in the next step.
  for (int i = positional;;) {
    if (i >= n) break;
    positional = i;
    if (isPause) return;
    // The delay is rounded up to whole steps. With a delay of 0.05 and steps of 0.02 the sum goes
    // 0.02, 0.04, 0.06, and the ball leaves on the step after that. The first addition happens in
    // the step that fired the ball before it, so shots are three steps apart.
    if (timeToDelay < shooting_rules::kStreamDelay) {
      timeToDelay += engine::Time::deltaTime();
      return;
    }
    timeToDelay = 0;
    // The next ball shows its marker before this one goes, so the launch point keeps a picture.
    if (i + 1 < n && allBalls[i + 1])
      if (engine::Object* next = allBalls[i + 1]->AntiBug()) next->SetActive(true);
    if (Ball* b = allBalls[i]) {
      // ChangeToWaiting switched the shape off; without this the ball would fly through bricks and
      // floor.
      if (b->col) b->col->SetEnabled(true);
      if (b->rb)
        b->rb->AddForce(Aim * (static_cast<float>(force) * shooting_rules::kStreamForceFactor), engine::ForceMode::Force);
      b->StateInstanceBall = EnumStateEachBall::PLAYING;
    }
    // The number includes the ball just fired: five balls read "5x" down to "1x", then the label
    // is hidden.
    if (textBallCount) textBallCount->text = std::to_string(n - i) + "x";
    i = i + 1;
  }
  ShowLabel(textBallCount, false);
  // The count towards the speed-up starts with the last ball's release, so a long stream does not
  // use it up.
  StartCoroutine(MultiplyTime());
  callLeaveOnUpdate = false;
  // Back to unprepared, so the next shot begins with the preparing step.
  positional = -1;
}

// Waits tick by tick rather than once for the whole time, so that a turn that ends early is
// noticed at the next tick and the scale goes back to 1.
engine::Task BallController::MultiplyTime() {
  int counter = 0;
  if (StateBall != PLAYING) {
    engine::Time::SetTimeScale(1);
    co_return;
  }
  for (;;) {
    co_await engine::Wait(shooting_rules::kSpeedUpTick);
    if (!isPause) counter += 1;
    if (counter >= shooting_rules::kSpeedUpTicks) {
      if (StateBall == PLAYING) {
        // Multiplies the scale in force instead of setting a fixed one.
        engine::Time::SetTimeScale(engine::Time::timeScale() * shooting_rules::kSpeedUpFactor);
        if (Feedback::Instance && Feedback::Instance->feedBack2x) Feedback::Instance->feedBack2x->SetActive(true);
      } else {
        engine::Time::SetTimeScale(1);
      }
      co_return;
    }
    // A tick in a pause neither counts nor ends the count: the pause puts the launcher in PAUSE,
    // and ending here would lose the speed-up of every turn that was paused once. A game left
    // while paused ends it, so it cannot carry its count into the next game.
    const bool heldByPause = isPause && GameFlowState::Instance && GameFlowState::Instance->StateScene == GAMING;
    if (StateBall != PLAYING && !heldByPause) {
      engine::Time::SetTimeScale(1);
      co_return;
    }
  }
}

void BallController::TextBallPosition() {
  if (!textBallCount) return;
  engine::Object& label = textBallCount->gameObject();
  // Follows the launch point sideways, stays on the floor line and keeps its own depth.
  label.SetLocalPosition({startPos.x, 0, label.localPosition().z});
  textBallCount->text = std::to_string(allBalls.size()) + "x";
  label.SetActive(true);
}

void BallController::ResetForGame(Vec2 launchPoint, int balls) {
  // Both points are needed: waiting balls are pinned to arrivePos, and the volley leaves from
  // startPos. `balls` sets the label's number and creates nothing.
  startPos = launchPoint;
  arrivePos = launchPoint;
  if (textBallCount) {
    textBallCount->gameObject().SetLocalPosition({launchPoint.x, launchPoint.y, 0});
    textBallCount->text = std::to_string(balls) + "x";
  }
  isPause = false;
  allBallsVelocity.clear();
  // A stream cut off halfway would otherwise resume at its old index instead of preparing the new
  // volley.
  positional = -1;
}

void BallController::DestroyExtraBalls() {
  // Index 0, the main ball, stays. An entry leaves the list before its object is destroyed, so the
  // list does not hold a ball on its way out; an empty list is left as it is.
  while (allBalls.size() > 1) {
    Ball* b = allBalls[1];
    allBalls.erase(allBalls.begin() + 1);
    if (b) scene().Destroy(&b->gameObject());
  }
}
