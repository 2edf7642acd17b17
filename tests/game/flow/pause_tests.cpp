// The pause as the player uses it: the pause control and the panel's resume control, in the
// middle of a stream, of a sped-up turn, of a slide, and while the launcher waits.
#include <vector>

#include "game/flow/pause.h"
#include "game/persistence/player_saves.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/game/game_fixture.h"

using namespace game_test;
using engine::Vec2;

TEST(Pause, MidStreamOfTenHoldsEveryBallAndResumesTheRestWithTheUsualSpacing) {
  HeadlessGame game;
  EnterGameWithBalls(game, 10);
  ASSERT_TRUE(game.Shoot({0.3f, 1}));
  StreamWatch watch(game);
  while (watch.fired() < 4) watch.Frame();
  watch.Frame();  // between the fourth and the fifth ball

  std::vector<Vec2> before, positions;
  for (Ball* b : game.balls()) before.push_back(b->velocity());
  // The pause holds from the click on, so the click frame's steps are already paused ones.
  const long long pausedFrom = watch.step();
  ASSERT_TRUE(game.Click("BtnPause"));
  watch.Add(game.engine().lastFixedSteps());
  watch.Look();
  EXPECT_EQ(game.state(), PAUSE);
  EXPECT_TRUE(game.refs().pausePanel->activeSelf());
  for (Ball* b : game.balls()) {
    EXPECT_EQ(b->velocity(), (Vec2{0, 0}));
    positions.push_back(b->localPosition());
  }
  EXPECT_NE(before[0], (Vec2{0, 0}));
  for (int i = 0; i < 60; ++i) watch.Frame();  // a second: nothing leaves, nothing moves
  EXPECT_EQ(watch.fired(), 4);
  for (std::size_t i = 0; i < game.balls().size(); ++i) EXPECT_EQ(game.ball(i).localPosition(), positions[i]) << i;

  // The resume frame's steps run after the click: they are running steps again.
  ASSERT_TRUE(game.Click("BtnResume"));
  const long long pausedSteps = watch.step() - pausedFrom;
  watch.Add(game.engine().lastFixedSteps());
  watch.Look();
  EXPECT_FALSE(game.refs().pausePanel->activeSelf());
  EXPECT_EQ(game.state(), PLAYING);
  for (std::size_t i = 0; i < game.balls().size(); ++i) EXPECT_EQ(game.ball(i).velocity(), before[i]) << i;
  EXPECT_TRUE(game.launcher().allBallsVelocity.empty());

  while (watch.fired() < 10) watch.Frame();
  const auto& firedAt = watch.firedAt();
  ASSERT_EQ(firedAt.size(), 10u);
  for (std::size_t i = 1; i < firedAt.size(); ++i) {
    const long long gap = firedAt[i] - firedAt[i - 1] - (i == 4 ? pausedSteps : 0);
    EXPECT_EQ(gap, 4) << "ball " << i;
  }
  ASSERT_TRUE(game.RunUntilWaiting(60));
}

TEST(Pause, PausingASpedUpTurnRunsAtOneAndTheResumeRestoresFour) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  game.Shoot({1, 0.01f});
  ASSERT_TRUE(game.RunUntil([&] { return game.timeScale() == 4.f; }, 10));
  ASSERT_TRUE(game.Click("BtnPause"));
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f);
  game.Frames(30);
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f);
  ASSERT_TRUE(game.Click("BtnResume"));
  EXPECT_FLOAT_EQ(game.timeScale(), 4.f);
  EXPECT_EQ(game.state(), PLAYING);
  ASSERT_TRUE(game.RunUntilWaiting(60));
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f);
}

TEST(Pause, TheSpeedUpCountsFiftyTicksOutsideThePause) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  game.Shoot({1, 0.01f});
  ASSERT_TRUE(game.RunUntil([&] { return !game.launcher().callLeaveOnUpdate; }, 1));
  const double streamDone = engine::Time::time();
  game.Seconds(2);
  ASSERT_TRUE(game.Click("BtnPause"));
  game.Seconds(1.5f);
  ASSERT_TRUE(game.Click("BtnResume"));
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f);
  ASSERT_TRUE(game.RunUntil([&] { return game.timeScale() == 4.f; }, 10));
  EXPECT_EQ(game.state(), PLAYING);
  EXPECT_NEAR(engine::Time::time() - streamDone, 5.0 + 1.5, 0.1);
}

TEST(Pause, PausingWhileTheLauncherWaitsSavesZeroVelocitiesAndReturnsToWaiting) {
  HeadlessGame game;
  EnterGameWithBalls(game, 3);
  ASSERT_TRUE(game.Click("BtnPause"));
  EXPECT_EQ(game.launcher().allBallsVelocity, (std::vector<Vec2>(3, Vec2{0, 0})));
  game.Drag(headless::kPullBackAnchor, headless::kPullBackAnchor - Vec2{0, 300});  // no aim while paused
  EXPECT_EQ(game.state(), PAUSE);
  ASSERT_TRUE(game.Click("BtnResume"));
  EXPECT_EQ(game.state(), WAITING);
  EXPECT_EQ(game.ball(0).StateInstanceBall, EnumStateEachBall::WAITING);
}

// A sliding ball is moved by the frame loop, not by its velocity. The pause holds it where it is,
// so the last ball cannot end the turn behind the pause; after the resume it slides on and the
// turn ends in WAITING.
TEST(Pause, ASlidingLastBallWaitsForTheResumeAndTheTurnEndsInWaiting) {
  HeadlessGame game;
  EnterGameWithBalls(game, 2);
  BallController& bc = game.launcher();
  game.Shoot({0.3f, 1});
  ASSERT_TRUE(game.RunUntil([&] { return game.ball(0).StateInstanceBall == EnumStateEachBall::PLAYING; }, 1));
  ASSERT_TRUE(game.RunUntil([&] { return game.ball(0).StateInstanceBall == EnumStateEachBall::WAITING; }, 10));
  // Pretend the second, last ball has just landed far from the first.
  Ball& last = game.ball(1);
  ASSERT_EQ(last.StateInstanceBall, EnumStateEachBall::PLAYING);
  last.SetVelocity({0, 0});
  last.SetLocalPosition({bc.arrivePos.x > 0 ? -400.f : 400.f, 0});
  last.StateInstanceBall = EnumStateEachBall::WAITINGALL;
  last.last = true;
  bc.countBallsOver = 0;
  const Vec2 landed = last.localPosition();
  game.Frame();
  ASSERT_TRUE(game.Click("BtnPause"));
  const Vec2 held = last.localPosition();
  game.Frames(60);
  EXPECT_EQ(last.localPosition(), held);
  EXPECT_EQ(last.StateInstanceBall, EnumStateEachBall::WAITINGALL);
  EXPECT_EQ(game.state(), PAUSE);
  ASSERT_TRUE(game.Click("BtnResume"));
  EXPECT_EQ(game.state(), PLAYING);
  ASSERT_TRUE(game.RunUntilWaiting(2));
  EXPECT_NE(landed, held);  // it was sliding before the pause
  EXPECT_EQ(last.localPosition(), bc.arrivePos);
  game.Frames(10);
  EXPECT_EQ(game.state(), WAITING);
}

// A turn left for the menu mid-flight and the game entered again: the stored turn is about to
// be replayed, the launcher still leaving.
namespace {
void ReenterWithAStoredTurn(HeadlessGame& game) {
  ASSERT_TRUE(game.EnterGame());
  game.Shoot({0.25f, 1});
  game.Seconds(0.5f);
  ASSERT_TRUE(game.BackToMenu());
  ASSERT_TRUE(game.AimAt("BtnPlay"));
  ASSERT_TRUE(game.RunUntil([&] { return game.gameManager().StateScene == GAMING; }, 10));
  ASSERT_EQ(game.state(), LEAVING);
}
}  // namespace

// Fired while paused, the replay of a stored turn would leave the resume putting the launcher
// back to LEAVING with no stream to run; it waits for the resume instead.
TEST(Pause, TheReplayOfAStoredTurnWaitsForTheResume) {
  HeadlessGame game;
  ASSERT_NO_FATAL_FAILURE(ReenterWithAStoredTurn(game));
  ASSERT_TRUE(game.Click("BtnPause"));
  game.Seconds(1.f);
  EXPECT_EQ(game.state(), PAUSE);
  EXPECT_FALSE(game.launcher().callLeaveOnUpdate);
  ASSERT_TRUE(game.Click("BtnResume"));
  EXPECT_EQ(game.state(), LEAVING);
  ASSERT_TRUE(game.RunUntil([&] { return game.state() == PLAYING; }, 1));
  ASSERT_TRUE(game.RunUntilWaiting(30));
}

// A stored turn waiting on a pause belongs to the game it was waiting in: left for the menu and
// entered again, the replay comes the usual half second after the start.
TEST(Pause, AReplayWaitingOnAPauseEndsWithTheGameItWaitedIn) {
  HeadlessGame game;
  ASSERT_NO_FATAL_FAILURE(ReenterWithAStoredTurn(game));
  ASSERT_TRUE(game.Click("BtnPause"));
  game.Seconds(1.f);  // the replay looks again every 0.1 s whether the pause is over
  ASSERT_TRUE(game.BackToMenu());
  ASSERT_TRUE(game.AimAt("BtnPlay"));
  ASSERT_TRUE(game.RunUntil([&] { return game.gameManager().StateScene == GAMING; }, 10));
  ASSERT_EQ(game.state(), LEAVING);
  int frames = 0;
  while (game.state() == LEAVING && frames < 120) {
    game.Frame();
    ++frames;
  }
  EXPECT_EQ(game.state(), PLAYING);
  EXPECT_GE(frames, 29) << "fired after " << frames << " frames, not half a second";
  EXPECT_LE(frames, 31);
}

// The anti-stuck push is a force for the next physics step; a pause taken before that step must
// not let it move the ball.
TEST(Pause, APushQueuedJustBeforeThePauseDoesNotMoveTheBall) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  ASSERT_TRUE(game.Shoot({0.3f, 1}));
  ASSERT_TRUE(game.RunUntil([&] { return game.ball(0).StateInstanceBall == EnumStateEachBall::PLAYING; }, 2));
  game.Frame();
  // Almost flat, wall to wall, under the bricks: after five wall contacts it gets pushed down.
  game.ball(0).SetVelocity({15.f, 0.3f});
  ASSERT_TRUE(game.RunUntil([&] { return game.ball(0).rb->pendingForce() != Vec2{0, 0}; }, 10)) << "no push came";
  const Vec2 at = game.ball(0).localPosition();
  ASSERT_TRUE(game.Click("BtnPause"));
  game.Seconds(0.5f);
  EXPECT_EQ(game.ball(0).localPosition(), at);
  EXPECT_EQ(game.ball(0).velocity(), (Vec2{0, 0}));
  ASSERT_TRUE(game.Click("BtnResume"));
  EXPECT_EQ(game.state(), PLAYING);
}
