// Balls at full speed in the real scene: a bounce off a brick costs it exactly one life, keeps the
// ball's speed and sends it back off what it hit, wherever the ball lands: flat on a face, on the
// narrow gaps between two bricks of a row or between two rows, on the corners of two bricks set
// diagonally, on a triangle's slope. Then the same over many played turns.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/brick.h"
#include "game/flow/game_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "game/scene/board/board_tuning.h"
#include "game/scene/layout.h"
#include "game/scene/tuning.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shooting/bounce_watch.h"

using namespace game_test;
using engine::Vec2;

namespace {

/// A fired ball's speed, world units per second.
constexpr float kShotSpeed =
    static_cast<float>(tuning::kForce) * shooting_rules::kStreamForceFactor * engine::Time::kFixedDeltaTime / tuning::kBallMass;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Counts the fixed steps.
class StepCounter : public engine::Component {
 public:
  long long steps = 0;
  void FixedUpdate() override { ++steps; }
};

// ---- aimed shots ---------------------------------------------------------------------------------

constexpr int kLife = 10000;  // no brick breaks during the shots

// A stored game whose board is `rows`, the lowest first: -1 empty, 0 square, 1..4 triangles.
std::string StoredBoard(const std::vector<std::array<int, kRowCells>>& rows) {
  SaveGameData r;
  for (const auto& cells : rows) {
    GridsState row;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      row.typeBrick[k] = cells[k];
      row.totalLifeBrick[k] = row.lifeBrick[k] = IsBrickCode(cells[k]) ? kLife : 0;
    }
    r.gridList.push_back(row);
  }
  r.ballsAmount = 1;
  r.level = 5;
  return ToJsonText(r);
}

struct ShotResult {
  int lost = 0;      // lives lost over all bricks
  int mostLost = 0;  // by a single brick
  Vec2 vOut{};
};

class AimedShots : public ::testing::Test {
 protected:
  // Lowest row: A, empty, B and C side by side. Above it: D diagonal to A, E on C. Then an empty
  // row, and on top a triangle T in the right corner, its right angle top-right.
  AimedShots() {
    engine::Log::SetEcho(false);
    game_ = std::make_unique<HeadlessGame>(1, &prefs_);
    PlayerSaves::SetString(
        "Json", StoredBoard({{0, -1, 0, 0, -1, -1}, {-1, 0, -1, 0, -1, -1}, {-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, 3}}));
  }
  void SetUp() override {
    ASSERT_TRUE(game_->EnterGame());
    ASSERT_EQ(GameManager::Instance->allBricks.size(), 6u);
    counter_ = game_->scene().CreateObject("Steps")->AddComponent<StepCounter>();
    lowestRowY_ = INFINITY;
    for (Brick* b : GameManager::Instance->allBricks) lowestRowY_ = std::min(lowestRowY_, b->gameObject().position().y);
  }

  // World units.
  static float Column(int c) { return layout::ColumnCenterX(c) / 100.f; }
  static constexpr float kHalf = board_tuning::kBrickSize / 200.f;
  static constexpr float kPitch = board_tuning::kCellPitch / 100.f;

  /// Fires the game's ball from `from` (world units) with `v`, and follows it until a few steps
  /// after its path turned, when it is well clear of what it hit.
  ShotResult Shoot(Vec2 from, Vec2 v) {
    HeadlessGame& g = *game_;
    const std::vector<Brick*>& bricks = GameManager::Instance->allBricks;
    std::vector<int> before;
    for (Brick* br : bricks) before.push_back(br->life);
    Ball& b = g.ball(0);
    b.StateInstanceBall = EnumStateEachBall::PLAYING;
    b.col->SetEnabled(true);
    g.launcher().StateBall = PLAYING;
    g.launcher().countBallsOver = 1;
    const float z = b.gameObject().position().z;
    b.gameObject().SetPosition({from.x, from.y, z});
    b.SetVelocity(v);
    const long long start = counter_->steps;
    long long turnedAt = -1;
    Vec2 last = v;
    while (counter_->steps - start < 30 && (turnedAt < 0 || counter_->steps < turnedAt + 5)) {
      g.Frame();
      if (turnedAt < 0 && (b.velocity() - last).Length() > 0.5f) turnedAt = counter_->steps;
      last = b.velocity();
    }
    ShotResult r;
    r.vOut = b.velocity();
    for (std::size_t i = 0; i < bricks.size(); ++i) {
      const int lost = before[i] - bricks[i]->life;
      r.lost += lost;
      r.mostLost = std::max(r.mostLost, lost);
    }
    // Parked below the board for the next shot.
    b.gameObject().SetPosition({0, 0, z});
    b.SetVelocity({0, 0});
    g.Frame();
    return r;
  }

  engine::InMemoryPreferenceStore prefs_;
  std::unique_ptr<HeadlessGame> game_;
  StepCounter* counter_ = nullptr;
  float lowestRowY_ = 0;  ///< centre of the lowest row, world units
};

TEST_F(AimedShots, EveryBounceCostsOneLifeKeepsTheSpeedAndComesBack) {
  struct Case {
    const char* what;
    Vec2 target;     // where the path aims, world units
    float angleDeg;  // of the path
    Vec2 across;     // the shots are spread along this
    Vec2 face;       // outward normal of the face the ball should come back from
    int bricks;      // bricks a bounce may touch at once
  };
  const float s = std::sqrt(0.5f);
  const float y0 = lowestRowY_, bottom = y0 - kHalf, between = y0 + kPitch / 2;
  const std::vector<Case> cases = {
      {"B's lower face", {Column(2), bottom}, 80, {1, 0}, {0, -1}, 1},
      {"the gap between B and C, from below", {(Column(2) + Column(3)) / 2, bottom}, 90, {1, 0}, {0, -1}, 2},
      {"the gap between B and C, slanted", {(Column(2) + Column(3)) / 2, bottom}, 70, {1, 0}, {0, -1}, 2},
      {"the gap between C and E, from the side", {Column(3) + kHalf, between}, 180, {0, 1}, {1, 0}, 2},
      {"the gap between C and E, rising", {Column(3) + kHalf, between}, 160, {0, 1}, {1, 0}, 2},
      {"the gap between C and E, falling", {Column(3) + kHalf, between}, 200, {0, 1}, {1, 0}, 2},
      {"T's slope", {Column(5), y0 + 3 * kPitch}, 45, {s, -s}, {-s, -s}, 1},
      {"T's slope, steep", {Column(5), y0 + 3 * kPitch}, 70, {s, -s}, {-s, -s}, 1},
      {"the corners of A and D", {(Column(0) + Column(1)) / 2, between}, 135, {s, s}, {s, -s}, 2},
      {"the corners of A and D, steep", {(Column(0) + Column(1)) / 2, between}, 115, {s, s}, {s, -s}, 2},
  };
  const float travel = kShotSpeed * engine::Time::kFixedDeltaTime;
  std::vector<std::string> bad;
  for (const Case& c : cases) {
    const float a = c.angleDeg * engine::kDeg2Rad;
    const Vec2 dir{std::cos(a), std::sin(a)};
    for (int i = -6; i <= 6; ++i) {
      const Vec2 hit = c.target + c.across * (0.02f * static_cast<float>(i));
      // Ten starting points over one step's travel: the ball meets the face at every point of a
      // step, from just touching to sinking in by a whole step's travel.
      for (int k = 0; k < 10; ++k) {
        const Vec2 from = hit - dir * (1.2f + travel * static_cast<float>(k) / 10.f);
        const ShotResult r = Shoot(from, dir * kShotSpeed);
        const float speed = r.vOut.Length() / kShotSpeed;
        const float back = Dot(r.vOut, c.face) / std::fabs(Dot(dir, c.face) * kShotSpeed);
        const bool oneEach = r.lost >= 1 && r.lost <= c.bricks && r.mostLost == 1;
        if (oneEach && std::fabs(speed - 1) < 0.01f && back > 0.5f) continue;
        char line[200];
        std::snprintf(line, sizeof line, "%s, offset %d, start %d: lives lost %d (one brick %d), speed x%.3f, back x%.3f", c.what,
                      i, k, r.lost, r.mostLost, speed, back);
        bad.push_back(line);
      }
    }
  }
  std::string list;
  for (std::size_t i = 0; i < bad.size() && i < 10; ++i) list += "\n  " + bad[i];
  EXPECT_TRUE(bad.empty()) << bad.size() << " bad bounces, first ones:" << list;
}

}  // namespace

// Level 10 games with random aims, a fresh game after each lost one: every board the generator
// makes, triangles in all four turns, walls and ceiling. With one Box2D step per physics step,
// balls here ended steps with their centre inside a brick and slowed down in the gaps; on the
// ball path they sweep exactly. bounce_check plays more, at higher levels.
TEST(BallBounce, PlayedTurnsKeepEveryBallAtFullSpeedAndOutOfTheBricks) {
  constexpr int kTurns = 100;
  int played = 0;
  const bounce_watch::Tally all = bounce_watch::PlayRandomTurns(10, kTurns, 130, &played);
  ASSERT_EQ(played, kTurns);
  EXPECT_GT(all.hits, 2000) << all.Describe();
  EXPECT_EQ(all.offSpeed, 0) << all.Describe();
  EXPECT_EQ(all.centreInside, 0) << all.Describe();
  EXPECT_EQ(all.repeats, 0) << all.Describe();
  EXPECT_EQ(all.stuckTurns, 0) << all.Describe();
  EXPECT_EQ(all.offPath, 0) << all.Describe();
}
