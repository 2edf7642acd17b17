// The game's ball physics: lasting bounces, one contact per bounce at full speed, and the same
// run twice giving the same bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/random.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

constexpr float kW = 10.8f, kH = 19.2f;  // the playfield, world units
constexpr float kBallSpeed = 20.f;       // world units per second
constexpr float kBallRadius = 0.2f;
constexpr int kBallLayer = 8;
constexpr float kCell = kW / 6;  // six cells a row
constexpr float kBrick = 1.6f;   // a square brick filling its cell but for a gap

// Counts the contacts a brick hears from balls, and checks each is a real bounce: the ball was
// approaching before the step and is leaving after it.
class BrickProbe : public Component {
 public:
  int hits = 0;
  int notBounces = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++hits;
    auto* rb = c.other->GetComponent<Rigidbody2D>();
    const Vec2 v = rb->velocity();
    // Normal from the brick to the ball: a bounced ball moves along it.
    if (v.x * c.normalX + v.y * c.normalY < -1e-3f) ++notBounces;
  }
};

// Per ball: the last brick it touched, to catch two begin-contacts for one bounce (after leaving a
// convex brick a straight path cannot come back to it without touching something else first).
class BallProbe : public Component {
 public:
  Object* lastBrick = nullptr;
  int repeats = 0;
  void OnCollisionEnter(const Collision& c) override {
    if (c.other->tag == "Brick" && c.other == lastBrick) ++repeats;
    lastBrick = c.other;
  }
};

class GameBoard : public PhysicsTest {
 protected:
  /// Six bricks a row in equal cells between margins of `inset` at the walls.
  void Board(int rows, float brickSize, float inset) {
    Walls(kW, kH);
    world->IgnoreLayerCollision(kBallLayer, kBallLayer);
    const float cell = (kW - 2 * inset) / 6;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 6; ++c) {
        Object* b = Block({inset + cell * (c + 0.5f), kH - 2.f - cell * (r + 0.5f)}, {brickSize, brickSize}, "Brick");
        bricks.push_back(b->AddComponent<BrickProbe>());
      }
  }
  Object* GameBall(Vec2 pos, float angleDeg) {
    const float a = angleDeg * kDeg2Rad;
    Object* o = Ball(pos, {kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)}, kBallRadius);
    o->layer = kBallLayer;
    balls.push_back(o->AddComponent<BallProbe>());
    return o;
  }
  std::vector<BrickProbe*> bricks;
  std::vector<BallProbe*> balls;
};

TEST_F(GameBoard, BallKeepsItsSpeedOverManyBounces) {
  Walls(kW, kH);
  world->IgnoreLayerCollision(kBallLayer, kBallLayer);
  Object* a = GameBall({kW / 2, 1}, 63.f);
  Object* b = GameBall({1, 1}, 31.f);
  auto* rec = a->AddComponent<Recorder>();
  Step(50 * 60);  // a minute of play
  EXPECT_GT(rec->Count("collision"), 100);
  for (Object* o : {a, b}) EXPECT_NEAR(Body(o)->velocity().Length(), kBallSpeed, 1e-3f);
  for (Object* o : {a, b}) {
    const Vec2 p = Pos(o);
    EXPECT_TRUE(p.x > 0 && p.x < kW && p.y > 0 && p.y < kH) << "still inside the walls";
  }
}

// Box2D without sweeps: a ball at 20 u/s travels 0.4 a step, twice its radius, so it bounces
// cleanly only where every gap (brick to brick, brick to wall) is wider than a ball: in a narrower
// one it can sink in between two faces and lose its speed. The first two layouts keep gaps of 0.5
// or more; the third has gaps of 0.14, narrower than a ball, and cuts the step in three so that a
// ball travels less than its radius per Box2D step. The ball path sweeps exactly and needs none of
// that: one step, any gap, and no ball ever ends a step inside a brick. It may bounce several
// times in one step, so the velocity after the step says nothing, and in a corridor narrower than
// a step's travel it meets the same two sides in step after step, each pair heard once a step, so
// its layouts are the narrow gaps and gaps wide enough for no such corridor.
struct Layout {
  const char* name;
  float brick, inset;
  int subSteps = 1;
  bool ballPath = false;
  friend void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name << ": brick " << l.brick << " inset " << l.inset << (l.ballPath ? " ball path" : " Box2D") << " sub-steps "
        << l.subSteps;
  }
};
class FullSpeed : public GameBoard, public ::testing::WithParamInterface<Layout> {};

TEST_P(FullSpeed, BallsHitBricksOncePerBounce) {
  const Layout& l = GetParam();
  world->subSteps = l.subSteps;
  world->ballPath = l.ballPath;
  ASSERT_FALSE(world->continuousPhysics());
  Random::Seed(7);
  Board(4, l.brick, l.inset);
  for (int i = 0; i < 40; ++i) {
    // Two draws in two statements: as arguments of one call their order would be the compiler's.
    const float x = Random::Range(1.f, kW - 1);
    const float angle = Random::Range(15.f, 165.f);
    GameBall({x, 1.f}, angle);
  }
  // Without sweeps a ball may sink into a wall for one step, by less than its travel in a step.
  const float travel = l.ballPath ? 0 : kBallSpeed * Time::kFixedDeltaTime;
  long long inside = 0;
  for (int i = 0; i < 50 * 20; ++i) {
    Step();
    for (BallProbe* bp : balls) {
      const Vec2 p = bp->gameObject().position().xy();
      ASSERT_TRUE(p.x > -travel && p.x < kW + travel && p.y > -travel && p.y < kH + travel)
          << "through the walls at step " << i << " at " << p.x << ", " << p.y;
      for (BrickProbe* b : bricks) {
        const Vec2 q = b->gameObject().position().xy();
        const float dx = std::max(std::fabs(p.x - q.x) - l.brick / 2, 0.f),
                    dy = std::max(std::fabs(p.y - q.y) - l.brick / 2, 0.f);
        inside += dx * dx + dy * dy < (kBallRadius - 1e-3f) * (kBallRadius - 1e-3f);
      }
    }
  }
  // A wedged ball would lose most of its speed. In Box2D a ball that meets two bricks' corners in
  // one step (a gap narrower than the ball) gets two contacts solved together, each aiming at its
  // own restitution from the approach speed, and that does not keep the speed exactly: such hits
  // change it by up to 0.25 % either way (measured), and a ball can take a few in these 20 s. On
  // either path a hit too shallow to bounce (under the restitution threshold) slides.
  for (BallProbe* bp : balls) EXPECT_NEAR(Body(&bp->gameObject())->velocity().Length(), kBallSpeed, 0.01f * kBallSpeed);
  int hits = 0, notBounces = 0, repeats = 0;
  for (BrickProbe* b : bricks) hits += b->hits, notBounces += b->notBounces;
  for (BallProbe* b : balls) repeats += b->repeats;
  EXPECT_GT(hits, 200);
  if (l.ballPath) EXPECT_EQ(inside, 0) << "ball-steps ending inside a brick";
  else EXPECT_EQ(notBounces, 0) << "a ball went on into a brick";
  EXPECT_EQ(repeats, 0) << "a bounce counted twice";
}

INSTANTIATE_TEST_SUITE_P(BrickSizes, FullSpeed,
                         ::testing::Values(Layout{"WideGapsAndMargins", 1.2f, 0.3f}, Layout{"SmallBricks", 0.8f, 0},
                                           Layout{"GapsNarrowerThanABall", kCell - 0.14f, 0, 3},
                                           Layout{"BallPathWideGaps", 0.6f, 0.6f, 1, true},
                                           Layout{"BallPathGapsNarrowerThanABall", kCell - 0.14f, 0, 1, true}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

std::uint64_t HashRun(std::uint64_t seed) {
  Engine e;
  auto* w = e.scene().AddSystem(std::make_unique<PhysicsWorld>());
  w->gravity = {0, 0};
  w->SetContinuousPhysics(false);
  w->IgnoreLayerCollision(kBallLayer, kBallLayer);
  Random::Seed(seed);
  auto block = [&](Vec2 c, Vec2 s) {
    Object* o = e.scene().CreateObject("block");
    o->SetPosition(c);
    o->AddComponent<BoxCollider2D>()->size = s;
  };
  block({-0.5f, kH / 2}, {1, kH + 2});
  block({kW + 0.5f, kH / 2}, {1, kH + 2});
  block({kW / 2, -0.5f}, {kW + 2, 1});
  block({kW / 2, kH + 0.5f}, {kW + 2, 1});
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 6; ++c) block({kCell * (c + 0.5f), kH - 2.f - kCell * (r + 0.5f)}, {kBrick, kBrick});
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 100; ++i) {
    Object* o = e.scene().CreateObject("ball");
    o->layer = kBallLayer;
    o->SetPosition({Random::Range(0.5f, kW - 0.5f), Random::Range(0.5f, 2.f)});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = kBallRadius;
    c->restitution = 1;
    c->friction = 0;
    const float a = Random::Range(0.f, 2 * kPi);
    rb->SetVelocity({kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)});
    bodies.push_back(rb);
  }
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (int step = 0; step < 500; ++step) {
    w->FixedStep(Time::kFixedDeltaTime);
    for (Rigidbody2D* rb : bodies) {
      const Vec3 p = rb->gameObject().position();
      mix(p.x), mix(p.y), mix(rb->velocity().x), mix(rb->velocity().y);
    }
  }
  return h;
}

TEST(PhysicsDeterminism, SameSeedGivesTheSameBitsDifferentSeedDoesNot) {
  Log::SetEcho(false);
  const std::uint64_t a = HashRun(12345), b = HashRun(12345), c = HashRun(54321);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace engine::test
