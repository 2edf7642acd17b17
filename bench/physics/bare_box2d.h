// The yardstick the game's physics and simulator are measured against, in the same run: a
// walled box with a full board of bricks and balls at full speed that ignore each other, stepped
// by bare Box2D 2.4 as Box2D does by default. Shared by the physics and simulator benchmarks.
#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace bench {

namespace Random = engine::Random;
namespace Time = engine::Time;
using engine::kPi;
using engine::Vec2;

constexpr float kW = 10.8f, kH = 19.2f;  // walled box, world units
constexpr float kRadius = 0.2f, kSpeed = 20.f;
constexpr int kRows = 9, kCols = 6;
constexpr float kInset = 0.3f, kBrick = 1.2f;  // gaps of 0.5, wider than a ball
constexpr float kCell = (kW - 2 * kInset) / kCols;
constexpr int kBallLayer = 8;
constexpr int kWarmUpSteps = 100;  // let the balls spread over the board before timing

struct BlockSpec {
  Vec2 center, size;
};
struct BallSpec {
  Vec2 position, velocity;
};

std::vector<BlockSpec> Blocks() {
  std::vector<BlockSpec> b = {{{-0.5f, kH / 2}, {1, kH + 2}},
                              {{kW + 0.5f, kH / 2}, {1, kH + 2}},
                              {{kW / 2, -0.5f}, {kW + 2, 1}},
                              {{kW / 2, kH + 0.5f}, {kW + 2, 1}}};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      b.push_back({{kInset + kCell * (c + 0.5f), kH - 0.5f - kCell * (r + 0.5f)}, {kBrick, kBrick}});
  return b;
}

std::vector<BallSpec> Balls(int count) {
  Random::Seed(2024);
  std::vector<BallSpec> out;
  const float top = kH - 0.5f - kCell * kRows - kRadius;
  for (int i = 0; i < count; ++i) {
    const float a = Random::Range(0.f, 2 * kPi);
    out.push_back(
        {{Random::Range(kRadius, kW - kRadius), Random::Range(kRadius, top)}, {kSpeed * std::cos(a), kSpeed * std::sin(a)}});
  }
  return out;
}

struct BareScene {
  b2World world{b2Vec2(0, 0)};
  int subSteps = 1, velocityIterations = 8;
  explicit BareScene(int balls, int steps, int iterations) : subSteps(steps), velocityIterations(iterations) {
    world.SetContinuousPhysics(false);
    for (const BlockSpec& b : Blocks()) {
      b2BodyDef def;
      def.position.Set(b.center.x, b.center.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(b.size.x / 2, b.size.y / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0;
      body->CreateFixture(&fd);
    }
    for (const BallSpec& b : Balls(balls)) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.gravityScale = 0;
      def.position.Set(b.position.x, b.position.y);
      def.linearVelocity.Set(b.velocity.x, b.velocity.y);
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0;
      fd.restitution = 1;
      fd.filter.categoryBits = 2;  // balls ignore each other
      fd.filter.maskBits = 0xFFFF & ~2;
      body->CreateFixture(&fd);
      b2MassData md{1.f, b2Vec2(0, 0), 0.f};
      body->SetMassData(&md);
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  void Step() {
    const float h = Time::kFixedDeltaTime / static_cast<float>(subSteps);
    for (int i = 0; i < subSteps; ++i) world.Step(h, velocityIterations, 3);
  }
};

}  // namespace bench
