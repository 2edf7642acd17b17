// A game ball from landing to rest: first and last of a turn, the settle without a slide, the
// real-time slide, the landing rule and the push out of a flat bounce between the walls.
#include <cmath>
#include <string>

#include "game/board/level_manager.h"
#include "game/persistence/player_saves.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "tests/game/game_fixture.h"

using namespace game_test;
using engine::Vec2;

namespace {

engine::Object& Floor(HeadlessGame& game) { return *game.refs().gameScreen->FindPath("Frame/FloorLine"); }

// Sets the time scale in the frame's first physics step, as the turn's end (back to 1) or a
// speed-up does there: after the frame's step was scaled, before the balls' update.
class ScaleInTheStep : public engine::Component {
 public:
  float to = -1;
  void FixedUpdate() override {
    if (to >= 0) engine::Time::SetTimeScale(to);
    to = -1;
  }
};

}  // namespace

TEST(Ball, OneBallIsFirstAndLastAndKeepsItsMarkerOn) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  const int level = LevelManager::Instance->Level;
  Ball& b = game.ball(0);
  game.Shoot({0.35f, 1});
  // The landing (physics step) and the settle on the landing point (the frame's update) come in
  // the same frame for the first ball: the point is where it landed.
  ASSERT_TRUE(game.RunUntil([&] { return b.StateInstanceBall == EnumStateEachBall::PLAYING; }, 1));
  ASSERT_TRUE(game.RunUntil([&] { return b.StateInstanceBall != EnumStateEachBall::PLAYING; }, 10));
  EXPECT_EQ(b.StateInstanceBall, EnumStateEachBall::WAITING);
  EXPECT_EQ(game.launcher().firstBallArrive, &b.gameObject());  // first
  EXPECT_EQ(game.state(), WAITING);                             // and last: the turn ended
  EXPECT_EQ(LevelManager::Instance->Level, level + 1);
  EXPECT_EQ(game.launcher().countBallsOver, 0);
  EXPECT_FALSE(b.first);
  EXPECT_FALSE(b.last);
  EXPECT_TRUE(b.AntiBug()->activeSelf());
  EXPECT_EQ(b.localPosition(), game.launcher().arrivePos);
  EXPECT_EQ(game.launcher().arrivePos.y, 0.f);
  EXPECT_EQ(game.launcher().startPos, game.launcher().arrivePos);
  EXPECT_FALSE(b.col->enabled());
}

TEST(Ball, ABallLandingNearTheFirstSettlesAtOnceWithoutSliding) {
  HeadlessGame game;
  EnterGameWithBalls(game, 2);
  // Straight up: both balls come straight back down where they left.
  game.Shoot({0, 1});
  Ball& second = game.ball(1);
  ASSERT_TRUE(game.RunUntil([&] { return second.StateInstanceBall == EnumStateEachBall::PLAYING; }, 1));
  ASSERT_TRUE(game.RunUntil([&] { return game.ball(0).StateInstanceBall == EnumStateEachBall::WAITING; }, 10));
  ASSERT_EQ(second.StateInstanceBall, EnumStateEachBall::PLAYING);
  float lastFlyingX = second.localPosition().x;
  while (second.StateInstanceBall == EnumStateEachBall::PLAYING) {
    lastFlyingX = second.localPosition().x;
    game.Frame();
  }
  ASSERT_LT(std::fabs(lastFlyingX - game.launcher().arrivePos.x), 40.f);
  EXPECT_EQ(second.StateInstanceBall, EnumStateEachBall::WAITING);
  EXPECT_EQ(second.localPosition(), game.launcher().arrivePos);
  EXPECT_FALSE(second.AntiBug()->activeSelf());  // only the first ball shows at the landing point
  EXPECT_TRUE(game.ball(0).AntiBug()->activeSelf());
  EXPECT_EQ(game.state(), WAITING);  // it was the last one
}

TEST(Ball, SlideRunsAtThreeThousandUnitsPerRealSecondWhateverTheTimeScale) {
  for (float scale : {1.f, 4.f}) {
    SCOPED_TRACE(scale);
    HeadlessGame game;
    EnterGameWithBalls(game, 2);
    BallController& bc = game.launcher();
    // A landed ball 600 units right of the landing point, with the turn's other ball still out.
    Ball& b = game.ball(1);
    bc.arrivePos = {-200, 0};
    bc.countBallsOver = 1;
    b.StateInstanceBall = EnumStateEachBall::WAITINGALL;
    b.SetLocalPosition({400, 0});
    engine::Time::SetTimeScale(scale);
    std::vector<float> xs;
    for (int i = 0; i < 30 && b.StateInstanceBall == EnumStateEachBall::WAITINGALL; ++i) {
      game.Frame();
      xs.push_back(b.localPosition().x);
    }
    // 50 units a frame at 60 frames per second; within 40 units it settles on the point.
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[0] - xs[1], 50.f, 0.01f);
    EXPECT_NEAR(xs[1] - xs[2], 50.f, 0.01f);
    EXPECT_EQ(b.StateInstanceBall, EnumStateEachBall::WAITING);
    EXPECT_EQ(b.localPosition(), bc.arrivePos);
    EXPECT_EQ(xs.size(), 13u);  // 12 frames of 50 from 400 to -200, then the settle
  }
}

// The time scale changing in the same frame, between the scaled step and the slide: still 50
// units that frame (the end of a x16 turn once flung a ball 800 units past the wall).
TEST(Ball, SlideKeepsItsRealTimeRateWhenTheScaleChangesInTheFrame) {
  const struct {
    float from, to;
  } cases[] = {{16.f, 1.f}, {4.f, 16.f}, {1.f, 4.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    HeadlessGame game;
    EnterGameWithBalls(game, 2);
    BallController& bc = game.launcher();
    auto* scaler = game.refs().gameScreen->AddComponent<ScaleInTheStep>();
    Ball& b = game.ball(1);
    bc.arrivePos = {-200, 0};
    bc.countBallsOver = 1;
    b.StateInstanceBall = EnumStateEachBall::WAITINGALL;
    b.SetLocalPosition({400, 0});
    engine::Time::SetTimeScale(c.from);
    scaler->to = c.to;
    game.Frame();
    EXPECT_NEAR(400.f - b.localPosition().x, 50.f, 0.01f);
    engine::Time::SetTimeScale(1);
  }
}

TEST(Ball, NoSlideWhileTimeStands) {
  HeadlessGame game;
  EnterGameWithBalls(game, 2);
  Ball& b = game.ball(1);
  game.launcher().countBallsOver = 1;
  b.StateInstanceBall = EnumStateEachBall::WAITINGALL;
  b.SetLocalPosition({300, 0});
  engine::Time::SetTimeScale(0);  // a video plays
  game.Frames(5);
  EXPECT_EQ(b.localPosition(), (Vec2{300, 0}));
  engine::Time::SetTimeScale(1);
  ASSERT_TRUE(game.RunUntil([&] { return b.StateInstanceBall == EnumStateEachBall::WAITING; }, 1));
}

TEST(Ball, TheFloorLandsOnlyAFlyingBall) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  Ball& b = game.ball(0);
  b.OnTriggerEnter(Floor(game));  // resting: nothing
  EXPECT_EQ(b.StateInstanceBall, EnumStateEachBall::WAITING);
  EXPECT_FALSE(game.launcher().alreadyArrive);
  b.StateInstanceBall = EnumStateEachBall::WAITTOPLAY;
  b.OnTriggerEnter(Floor(game));
  EXPECT_EQ(b.StateInstanceBall, EnumStateEachBall::WAITTOPLAY);
  EXPECT_FALSE(game.launcher().alreadyArrive);
}

TEST(Ball, FlatBounceBetweenTheWallsIsPushedDownFromTheFifthWallContact) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  Ball& b = game.ball(0);
  BallController& bc = game.launcher();
  bc.countBallsOver = 1;
  // Low over the floor, below every row: only the two walls are in reach.
  b.StateInstanceBall = EnumStateEachBall::PLAYING;
  b.col->SetEnabled(true);
  b.SetLocalPosition({0, 120});
  b.SetVelocity({15, 0.3f});
  game.launcher().StateBall = PLAYING;
  std::vector<float> vyAtContact;
  int lastCount = 0;
  for (int i = 0; i < 600 && vyAtContact.size() < 6; ++i) {
    game.Frame();
    if (b.CountOfWall != lastCount) {
      lastCount = b.CountOfWall;
      // The push is a force over the next fixed step (a 60 Hz frame may run none).
      do game.Frame();
      while (game.engine().lastFixedSteps() == 0);
      vyAtContact.push_back(b.velocity().y);
    }
  }
  ASSERT_GE(vyAtContact.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(vyAtContact[static_cast<std::size_t>(i)], 0.3f, 1e-4f) << i;
  EXPECT_NEAR(vyAtContact[4], 0.3f - 0.8f, 1e-4f);  // the fifth wall contact
  // Still flatter than 0.8 (0.5 down), so the next wall contact pushes again.
  ASSERT_EQ(vyAtContact.size(), 6u);
  EXPECT_NEAR(vyAtContact[5], 0.3f - 1.6f, 1e-4f);
  // A brick (anything not tagged "StopPlaying") starts the count again.
  engine::Object* other = game.scene().CreateObject("Brickish");
  b.OnCollisionEnter(engine::Collision{other});
  EXPECT_EQ(b.CountOfWall, 0);
}
