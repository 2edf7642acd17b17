// Box2D's profile timers are replaced by silent ones in the physics library (they cost a third of
// the simulator's CPU). A Box2D build that binds its timer calls inside the library would quietly
// bring the cost back; this catches it.
#include <box2d/box2d.h>

#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, Box2DProfileTimersAreTheSilentOnes) {
  // A busy world of its own, stepped by Box2D directly: a real timer reads well above zero.
  b2World bare(b2Vec2(0, -10));
  b2BodyDef ground;
  b2PolygonShape floor;
  floor.SetAsBox(50, 1);
  bare.CreateBody(&ground)->CreateFixture(&floor, 0);
  for (int i = 0; i < 200; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(static_cast<float>(i % 20) - 10, 2.f + static_cast<float>(i / 20));
    b2CircleShape c;
    c.m_radius = 0.4f;
    bare.CreateBody(&def)->CreateFixture(&c, 1);
  }
  float total = 0;
  for (int i = 0; i < 60; ++i) {
    bare.Step(1 / 60.f, 8, 3);
    const b2Profile& p = bare.GetProfile();
    total += p.step + p.collide + p.solve + p.solveInit + p.solveVelocity + p.solvePosition + p.broadphase + p.solveTOI;
  }
  EXPECT_EQ(total, 0.f) << "Box2D's own timers are in use again";
  b2Timer t;
  EXPECT_EQ(t.GetMilliseconds(), 0.f);
  EXPECT_GT(world->bodyCount(), -1);  // the fixture's world links the physics library in
}

}  // namespace
}  // namespace engine::test
