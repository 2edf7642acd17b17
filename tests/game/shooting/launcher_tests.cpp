// The launcher driven by the pointer: which releases fire, the aim's floor, the stream and its
// label, the speed-up, and the input it must ignore.
#include <cmath>
#include <string>
#include <vector>

#include "game/online/feedback.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "game/saved_game/save_data.h"
#include "platform/core/log.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"

using namespace game_test;
using engine::Vec2;

namespace {

// The tests press here and release at the anchor minus the pull they want, because the shot goes
// from the release point back towards the press.
constexpr Vec2 kAnchor = headless::kPullBackAnchor;

}  // namespace

// A rejected release must leave no trace: the state is back to WAITING, the ball has not moved, no
// aim is stored and both lines are off. The shot is the anchor minus the release point, so
// releasing 300 above the anchor aims straight down. Exactly sideways is refused, unlike a
// slightly upward aim, which is raised to the floor and fired.
TEST(Launcher, ReleasesThatDoNotPullBackFarEnoughOrUpFireNothing) {
  struct Case {
    const char* what;
    Vec2 to;  // pointer at release, reference screen units
  };
  const std::vector<Case> cases = {
      {"no longer than one world unit", kAnchor - Vec2{0, 90}},
      {"pointing the shot down", kAnchor + Vec2{0, 300}},
      {"exactly sideways", kAnchor - Vec2{300, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each case, so a shot wrongly fired in one cannot disturb the next.
    HeadlessGame game;
    ASSERT_TRUE(game.EnterGame());
    const Vec2 ballAt = game.ball(0).localPosition();
    game.Press(kAnchor);
    EXPECT_EQ(game.state(), DRAGGING);
    game.Move(c.to);
    game.Release(c.to);
    EXPECT_EQ(game.state(), WAITING);
    EXPECT_FALSE(game.launcher().callLeaveOnUpdate);
    // Half the check is in waiting: a launch that was only delayed would show within these frames.
    game.Frames(30);
    EXPECT_EQ(game.state(), WAITING);
    EXPECT_EQ(game.ball(0).StateInstanceBall, EnumStateEachBall::WAITING);
    EXPECT_EQ(game.ball(0).localPosition(), ballAt);
    EXPECT_EQ(SaveData::instance->saveDataGame.direction, (Vec2{0, 0}));
    EXPECT_FALSE(game.launcher().aimLine->enabled());
    EXPECT_FALSE(game.launcher().aimLineBallGame->enabled());
  }
}

TEST(Launcher, ValidReleaseFiresAlongThePullBackAndStoresTheAimAtOnce) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  game.Press(kAnchor);
  game.Move(kAnchor - Vec2{180, 240});
  // While dragging, both lines show: the drag line and the aim ray from the ball to a hit.
  EXPECT_TRUE(game.launcher().aimLine->enabled());
  ASSERT_TRUE(game.launcher().aimLineBallGame->enabled());
  // The first point of the aim ray is the ball itself, compared in x and y only.
  EXPECT_EQ(game.launcher().aimLineBallGame->GetPosition(0).xy(), game.ball(0).gameObject().position().xy());
  game.Release(kAnchor - Vec2{180, 240});
  EXPECT_EQ(game.state(), PLAYING);
  // The pull (180, 240) is 300 long, so the unit aim is 180/300 = 0.6 and 240/300 = 0.8.
  EXPECT_NEAR(game.launcher().Aim.x, 0.6f, 1e-4f);
  EXPECT_NEAR(game.launcher().Aim.y, 0.8f, 1e-4f);
  // The aim is in the stored game before any ball leaves.
  EXPECT_EQ(SaveData::instance->saveDataGame.direction, game.launcher().Aim);
  // Reads the stored text back through the parser, so the aim is proved to be in the saves and not
  // just in the live SaveData object.
  const auto stored = ParseSaveGameData(PlayerSaves::GetString("Json", ""));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->direction, game.launcher().Aim);
  ASSERT_TRUE(game.RunUntil([&] { return game.ball(0).StateInstanceBall == EnumStateEachBall::PLAYING; }, 1));
  game.Frame();
  const Vec2 v = game.ball(0).velocity();
  EXPECT_NEAR(v.Length(), 15.f, 0.01f);
  // 0.6 / 0.8 = 0.75. The ratio checks the direction apart from the speed of 15 checked above.
  EXPECT_NEAR(v.x / v.y, 0.75f, 1e-3f);
  EXPECT_FALSE(game.launcher().aimLine->enabled());
}

// Only y is replaced, from about 0.02 to 0.1, and x stays near 0.9998. The stored aim is not
// normalized again, so it ends slightly longer than one.
TEST(Launcher, FlatAimIsRaisedToTheFloorKeepingItsX) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  const Vec2 d = Vec2{1, 0.02f}.Normalized();
  game.Drag(kAnchor, kAnchor - d * 300);
  ASSERT_EQ(game.state(), PLAYING);
  EXPECT_FLOAT_EQ(game.launcher().Aim.y, 0.1f);
  EXPECT_NEAR(game.launcher().Aim.x, d.x, 1e-4f);
}

// The label lags the stream by one: it still reads 5x once the first ball has left, reads 2x after
// the fourth and is hidden after the fifth.
TEST(Launcher, LabelCountsDownThroughAStreamOfFiveFiredEveryFourSteps) {
  HeadlessGame game;
  EnterGameWithBalls(game, 5);
  engine::Text* label = game.launcher().textBallCount;
  EXPECT_EQ(label->text, "5x");
  EXPECT_TRUE(label->gameObject().activeInHierarchy());
  ASSERT_TRUE(game.Shoot({0.2f, 1}));

  std::vector<std::string> seen;  // label after each ball leaves
  StreamWatch watch(game);
  // The frame limit makes a stalled stream fail the comparison below instead of looping forever.
  for (int frame = 0; frame < 120 && watch.fired() < 5; ++frame) {
    const int before = watch.fired();
    watch.Frame();
    // Adds one entry per ball, not per frame, so the list would still have five entries if two
    // balls left in the same frame.
    for (int k = before; k < watch.fired(); ++k) seen.push_back(label->gameObject().activeInHierarchy() ? label->text : "hidden");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5x", "4x", "3x", "2x", "hidden"}));
  const std::vector<long long>& firedAtStep = watch.firedAt();
  ASSERT_EQ(firedAtStep.size(), 5u);
  // Counted in steps, not frames, so the spacing does not depend on how many steps a frame runs.
  for (std::size_t i = 1; i < firedAtStep.size(); ++i) EXPECT_EQ(firedAtStep[i] - firedAtStep[i - 1], 4) << i;
}

TEST(Launcher, LongTurnSpeedsUpAfterFiftyTicksAndTheTurnEndPutsTimeBack) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  // The flattest shot climbs at 1.5 units per second: far more than five seconds in flight.
  game.Shoot({1, 0.01f});
  // The wait for the speed-up is measured from the moment the stream is done, not from the
  // release, so the clock is read only after callLeaveOnUpdate clears.
  ASSERT_TRUE(game.RunUntil([&] { return !game.launcher().callLeaveOnUpdate; }, 1));
  const double streamDone = engine::Time::time();
  ASSERT_TRUE(game.RunUntil([&] { return game.timeScale() > 1; }, 10));
  EXPECT_EQ(game.state(), PLAYING);
  EXPECT_FLOAT_EQ(game.timeScale(), 4.f);
  // Fifty ticks in 5 seconds make 0.1 s each, so the tolerance is half a tick: one tick too many
  // or too few fails.
  EXPECT_NEAR(engine::Time::time() - streamDone, 5.0, 0.05);
  EXPECT_TRUE(Feedback::Instance->feedBack2x->activeSelf());
  ASSERT_TRUE(game.RunUntilWaiting(60));
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f);
  EXPECT_FALSE(Feedback::Instance->feedBack2x->activeSelf());
}

TEST(Launcher, PointerOutsideTheWindowAndAReleaseWithoutAPressChangeNothing) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  game.Release(kAnchor);
  EXPECT_EQ(game.state(), WAITING);
  // x is left of the window, so the press must not start a drag, and the release that follows has
  // nothing to fire.
  game.Press({-50, 900});
  EXPECT_EQ(game.state(), WAITING);
  game.Release({-50, 600});
  game.Frames(5);
  EXPECT_EQ(game.state(), WAITING);

  // A drag that strays outside keeps the last point inside: here too short to fire.
  game.Press(kAnchor);
  game.Move(kAnchor - Vec2{0, 50});
  // The last point inside is 50 below the anchor, shorter than the 90 already shown not to fire.
  // If this outside point counted, the pull would be over 400 long and the ball would leave.
  game.Move({540, -400});
  game.Release({540, -400});
  EXPECT_EQ(game.state(), WAITING);
  EXPECT_EQ(game.ball(0).StateInstanceBall, EnumStateEachBall::WAITING);
}

TEST(Launcher, PressOnAnInterfaceControlStartsNoAim) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  // The button's world position is turned into screen units, because the pointer calls take screen
  // points.
  const Vec2 pauseAt = HeadlessGame::ScreenOfWorld(game.refs().hud->FindChild("BtnPause")->position().xy());
  game.Press(pauseAt);
  EXPECT_EQ(game.state(), WAITING);
  game.Release(pauseAt);
  // The tap still reaches the button: pausing proves that the press was taken by the control and
  // not simply lost.
  ASSERT_TRUE(game.launcher().isPause);
  // The tap on resume lands where no aim may start either: it fires nothing.
  const Vec2 resumeAt = HeadlessGame::ScreenOfWorld(game.refs().pausePanel->FindChild("BtnResume")->position().xy());
  game.Press(resumeAt);
  game.Release(resumeAt);
  EXPECT_FALSE(game.launcher().isPause);
  game.Frames(10);
  EXPECT_EQ(game.state(), WAITING);
  EXPECT_EQ(game.ball(0).StateInstanceBall, EnumStateEachBall::WAITING);
}

TEST(Launcher, DeveloperKeysActOnlyWhenEnabled) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  // Without DevKeysOn the same key that works below has no effect.
  game.Key("D");
  EXPECT_FALSE(BallController::isDebug);
  {
    DevKeysOn keys;
    // Emptied first, so the counts below cover only the keys pressed in this block.
    engine::Log::Clear();
    game.Key("D");
    EXPECT_TRUE(BallController::isDebug);
    game.Key("F");
    // Each P adds one: 1 becomes 2, 3, then 4, and the time scale follows.
    for (int i = 0; i < 3; ++i) game.Key("P");
    EXPECT_EQ(game.launcher().newTime, 4);
    EXPECT_FLOAT_EQ(game.timeScale(), 4.f);
    // Five presses from 4 give 3, 2, 1, 1, 1. The last three each log the value 1, which is why
    // the count below is 3.
    for (int i = 0; i < 5; ++i) game.Key("M");
    EXPECT_EQ(game.launcher().newTime, 1);
    EXPECT_EQ(engine::Log::Count("Time = 4"), 1u);
    EXPECT_EQ(engine::Log::Count("Time = 1"), 3u);  // M never goes below 1
    // isDebug is static and outlives this game, so it is switched off again before the next test.
    game.Key("D");
    EXPECT_FALSE(BallController::isDebug);
  }
}
