// Bodies: forces, velocity, the object <-> body exchange, attachment and removal.
#include <cmath>
#include <functional>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, ContinuousForceChangesVelocityByForceTimesStepOverMassOnce) {
  Object* o = Ball({0, 0}, {0, 0});
  Rigidbody2D* rb = Body(o);
  rb->mass = 2;
  rb->AddForce({10, 0});
  EXPECT_EQ(rb->velocity().x, 0) << "a force waits for the step";
  Step();
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f) << "10 N over 0.02 s on 2 kg, not an impulse (5)";
  Step();
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f) << "the force lasts one step";
  EXPECT_NEAR(Pos(o).x, 0.1f * 0.02f * 2, 1e-6f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnceAndNonDynamicBodiesIgnoreForces) {
  Object* o = Ball({0, 0}, {1, 0});
  Rigidbody2D* rb = Body(o);
  rb->mass = 4;
  rb->AddForce({0, 2}, ForceMode::Impulse);
  EXPECT_FLOAT_EQ(rb->velocity().y, 0.5f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 1);

  Object* k = Ball({5, 0}, {0, 0});
  Body(k)->bodyType = BodyType::Kinematic;
  Body(k)->AddForce({100, 0});
  Body(k)->AddForce({100, 0}, ForceMode::Impulse);
  Step();
  EXPECT_EQ(Body(k)->velocity().x, 0);
  EXPECT_EQ(Pos(k).x, 5);
}

TEST_F(PhysicsTest, GravityScalesPerBodyAndDampingSlows) {
  world->gravity = {0, -10};
  Object* falls = Ball({0, 0}, {0, 0});
  Body(falls)->gravityScale = 1;
  Object* floats = Ball({5, 0}, {0, 0});
  Object* damped = Ball({10, 0}, {10, 0});
  Body(damped)->linearDamping = 5;
  Step();
  EXPECT_NEAR(Body(falls)->velocity().y, -0.2f, 1e-6f);
  EXPECT_EQ(Body(floats)->velocity().y, 0);
  EXPECT_LT(Body(damped)->velocity().x, 10.f);
}

// The scene's canvas root has scale 0.01: local units are canvas units, world = canvas / 100.
TEST_F(PhysicsTest, DynamicBodyMovesItsObjectInItsParentsUnits) {
  Object* canvas = scene().CreateObject("canvas");
  canvas->SetLocalScale({0.01f, 0.01f});
  Object* spawner = scene().CreateObject("spawner", canvas);
  spawner->SetLocalPosition({100, 200, 0});
  Object* ball = scene().CreateObject("ball", spawner);
  ball->SetLocalPosition({0, 0, 7});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  ball->AddComponent<CircleCollider2D>()->radius = 20;
  rb->SetVelocity({5, 0});  // world units per second
  Step(10);
  EXPECT_NEAR(ball->localPosition().x, 100.f, 1e-3f) << "5 u/s x 0.2 s = 1 world unit = 100 canvas units";
  EXPECT_NEAR(ball->localPosition().y, 0.f, 1e-3f);
  EXPECT_EQ(ball->localPosition().z, 7) << "z is not the physics'";

  // The circle is 20 canvas units = 0.2 world units.
  float radius = 0;
  world->ForEachShape([&](const DebugShape& s) { radius = s.radius; });
  EXPECT_NEAR(radius, 0.2f, 1e-6f);
}

TEST_F(PhysicsTest, GameCodeMovingADynamicObjectTeleportsItsBody) {
  Object* o = Ball({0, 0}, {1, 0});
  Step();
  o->SetPosition({3, 4});
  Step();
  EXPECT_NEAR(Pos(o).x, 3.02f, 1e-5f);
  EXPECT_NEAR(Pos(o).y, 4.f, 1e-5f);
  EXPECT_FLOAT_EQ(Body(o)->velocity().x, 1) << "a teleport keeps the velocity";

  // Teleported into a trigger, it is reported after the very next step.
  auto* rec = o->AddComponent<Recorder>();
  Block({-5, -5}, {1, 1}, "Zone", nullptr, true);
  o->SetPosition({-5, -5});
  Step();
  EXPECT_EQ(rec->Count("trigger"), 1);

  // A resting body left alone does not creep from rounding in the object <-> body round trip.
  Object* canvas = scene().CreateObject("canvas");
  canvas->SetLocalScale({0.01f, 0.01f});
  Object* rest = Ball({0, 0}, {0, 0}, 0.2f, canvas);
  rest->SetLocalPosition({123.456f, 789.012f, 0});
  const Vec3 before = rest->localPosition();
  Step(50);
  EXPECT_EQ(rest->localPosition(), before);
}

// The launcher adds its force in Update; the engine's next fixed step applies it, and FixedUpdate
// forces apply in the same step.
class Pusher : public Component {
 public:
  Vec2 inUpdate{}, inFixedUpdate{};
  void Update() override {
    GetComponent<Rigidbody2D>()->AddForce(inUpdate);
    inUpdate = {};
  }
  void FixedUpdate() override {
    GetComponent<Rigidbody2D>()->AddForce(inFixedUpdate);
    inFixedUpdate = {};
  }
};

TEST_F(PhysicsTest, ForcesFromTheFrameLoopApplyOnTheNextFixedStep) {
  Object* o = Ball({0, 0}, {0, 0});
  auto* p = o->AddComponent<Pusher>();
  engine.Frame(Time::kFixedDeltaTime);  // Start runs
  p->inUpdate = {0, 50};
  engine.Frame(Time::kFixedDeltaTime);  // the fixed step runs before Update: nothing yet
  EXPECT_EQ(Body(o)->velocity().y, 0);
  EXPECT_EQ(Body(o)->pendingForce().y, 50);
  engine.Frame(Time::kFixedDeltaTime);
  ASSERT_EQ(engine.lastFixedSteps(), 1);
  EXPECT_NEAR(Body(o)->velocity().y, 1.f, 1e-6f);
  p->inFixedUpdate = {0, -50};
  engine.Frame(Time::kFixedDeltaTime);
  EXPECT_NEAR(Body(o)->velocity().y, 0.f, 1e-6f);
}

TEST_F(PhysicsTest, RotationFollowsTheBodyUnlessFixed) {
  Object* spinner = Ball({0, 0}, {0, 0});
  Body(spinner)->fixedRotation = false;
  Body(spinner)->SetAngularVelocity(90);
  Object* fixed = Ball({5, 0}, {0, 0});
  Body(fixed)->SetAngularVelocity(90);
  Step(50);  // one second
  EXPECT_NEAR(spinner->rotation(), 90.f, 1e-2f);
  EXPECT_EQ(fixed->rotation(), 0);
}

TEST_F(PhysicsTest, NonDynamicCollidersFollowTheirObjectsMovedByAParent) {
  // A board that slides down carries its bricks' static colliders, and a kinematic child with it.
  Object* board = scene().CreateObject("board");
  Object* brick = Block({0, 5}, {1, 1}, "brick", board);
  Object* kin = scene().CreateObject("kin", board);
  kin->SetPosition({3, 5});
  kin->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
  kin->AddComponent<BoxCollider2D>();
  Object* st = Block({6, 5}, {1, 1}, "static", board);
  st->AddComponent<Rigidbody2D>()->bodyType = BodyType::Static;
  Step();
  board->SetLocalPosition({0, -2, 0});
  EXPECT_EQ(world->Raycast({0, 0}, {0, 1}).object, brick) << "the ray sees the brick where it is drawn";
  EXPECT_NEAR(world->Raycast({0, 0}, {0, 1}).distance, 2.5f, 1e-4f);
  EXPECT_NEAR(world->Raycast({3, 0}, {0, 1}).distance, 2.5f, 1e-4f);
  EXPECT_NEAR(world->Raycast({6, 0}, {0, 1}).distance, 2.5f, 1e-4f);

  // And a ball meets the moved brick at its new place.
  Object* ball = Ball({0, 0}, {0, 5});
  auto* rec = ball->AddComponent<Recorder>();
  Step(30);  // 3 units of travel: reaches the brick only if it moved down
  ASSERT_EQ(rec->Count("collision"), 1);
  EXPECT_EQ(rec->heard[0].other, brick);
  EXPECT_LT(Body(ball)->velocity().y, 0);
}

// The world keeps each body's world transform and each shape while nothing above them changes;
// a change anywhere on the way up between steps still reaches the physics at the next step.
TEST_F(PhysicsTest, AChangeAboveABodyBetweenStepsReachesItsShapeAndPlace) {
  struct Case {
    const char* what;
    std::function<void(Object* holder)> change;
    float distance;  // from (0, 0) straight up to the brick's collider
  };
  const std::vector<Case> cases = {
      {"nothing", [](Object*) {}, 4.5f},
      {"the holder moved down",
       [](Object* h) {
         h->SetLocalPosition({0, -2, 0});
       },
       2.5f},
      {"the holder scaled up",
       [](Object* h) {
         h->SetLocalScale({1, 2});
       },
       9},  // centre 10, half height 1
      {"the holder turned half round", [](Object* h) { h->SetLocalRotation(180); }, INFINITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsStage t;
    Object* holder = t.scene().CreateObject("holder");
    Object* row = t.scene().CreateObject("row", holder);
    Object* brick = t.Block({0, 5}, {1, 1}, "brick", row);
    // A flying ball beside it, so that the step writes a body back while the brick is left alone.
    t.Ball({-5, 0}, {-1, 0}, 0.2f, row);
    t.Step(3);
    c.change(holder);
    t.Step();
    const RaycastHit2D hit = t.world->Raycast({0, 0}, {0, 1}, 50);
    if (std::isinf(c.distance)) {
      EXPECT_FALSE(hit);
    } else {
      ASSERT_EQ(hit.object, brick);
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
  }
}

// Between two fixed steps of one frame nothing but the step itself usually runs, and the world
// passes over its bodies' objects then; what does come between (a body made on an object that
// stands still, a destroy, a move) still reaches the next step.
TEST_F(PhysicsTest, WhatComesBetweenTwoStepsOfAFrameReachesTheSecond) {
  struct Case {
    const char* what;
    // Run between the steps on an object standing at (3, 4) that has no physics yet.
    std::function<void(PhysicsStage& t, Object* spot)> change;
    bool seen;  // whether a ray from (3, 0) straight up meets `spot` near (3, 4)
  };
  const std::vector<Case> cases = {
      {"a static collider added", [](PhysicsStage&, Object* o) { o->AddComponent<BoxCollider2D>(); }, true},
      {"a body and its collider added",
       [](PhysicsStage&, Object* o) {
         o->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
         o->AddComponent<BoxCollider2D>();
       },
       true},
      {"a collider added, then its object destroyed",
       [](PhysicsStage& t, Object* o) {
         o->AddComponent<BoxCollider2D>();
         t.scene().Destroy(o);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsStage t;
    Object* spot = t.scene().CreateObject("spot");
    spot->SetPosition({3, 4});
    t.Block({-5, 0}, {1, 1}, "brick");
    t.Ball({0, 0}, {0, 1});  // flies, so each step writes a pose back (owed till it is read)
    t.Step(3);
    c.change(t, spot);
    t.Step();
    const RaycastHit2D hit = t.world->Raycast({3, 0}, {0, 1}, 50);
    if (c.seen) {
      ASSERT_EQ(hit.object, spot);
      EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    } else {
      EXPECT_FALSE(hit);
    }
  }
  // A block moved between the steps is met where it now stands.
  Object* block = Block({3, 4}, {1, 1}, "block");
  Ball({-3, 0}, {0, 1});
  Step(3);
  block->SetPosition({3, 2});
  Step();
  EXPECT_NEAR(world->Raycast({3, 0}, {0, 1}, 50).distance, 1.5f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersAttachToTheNearestBodyWhateverTheOrderTheyAreAdded) {
  // Collider first, then the body on the same object; a collider on a child attaches too.
  Object* o = scene().CreateObject("o");
  auto* c = o->AddComponent<CircleCollider2D>();
  Object* child = scene().CreateObject("child", o);
  child->SetLocalPosition({1, 0, 0});
  auto* cc = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  EXPECT_EQ(world->bodyCount(), 2) << "two internal static bodies";
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  EXPECT_EQ(c->attachedRigidbody(), rb);
  EXPECT_EQ(cc->attachedRigidbody(), rb);
  EXPECT_EQ(world->bodyCount(), 1);

  // The child's box moves with the body, one unit to the right of it.
  rb->SetVelocity({0, 10});
  Step(10);
  EXPECT_NEAR(world->Raycast({1, -5}, {0, 1}).point.y, 2.f - 0.5f, 1e-4f);
  EXPECT_EQ(world->Raycast({1, -5}, {0, 1}).collider, cc);

  // Removing the body makes both colliders static again where they are.
  scene().Destroy(rb);
  scene().FlushDestroys();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  EXPECT_EQ(world->bodyCount(), 2);
  Step(10);
  EXPECT_NEAR(world->Raycast({1, -5}, {0, 1}).point.y, 1.5f, 1e-4f);
}

TEST_F(PhysicsTest, DestroyingAnObjectRemovesItsBodiesAtOnceFromThePhysics) {
  Walls(4, 4);
  const int walls = world->bodyCount();
  Object* group = scene().CreateObject("group");
  Ball({1, 1}, {1, 0}, 0.2f, group);
  Block({3, 3}, {0.5f, 0.5f}, "brick", group);
  EXPECT_EQ(world->bodyCount(), walls + 2);
  scene().Destroy(group);
  Step();
  // A destroy pending until the end of the frame already takes the objects out of the physics.
  const RaycastHit2D hit = world->Raycast({3, 0.5f}, {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->tag, "StopPlaying");
  scene().FlushDestroys();
  EXPECT_EQ(world->bodyCount(), walls);
  EXPECT_EQ(world->contactCount(), 0);
}

TEST_F(PhysicsTest, DeactivatingAnObjectSuspendsItsBodyAndReactivatingResumesIt) {
  Object* o = Ball({0, 0}, {1, 0});
  o->SetActive(false);
  Step(10);
  EXPECT_EQ(Pos(o).x, 0);
  o->SetActive(true);
  Step(10);
  EXPECT_NEAR(Pos(o).x, 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(Body(o)->velocity().x, 1);
}

TEST_F(PhysicsTest, BadShapesMakeNoContactAndSayWhy) {
  Log::Clear();
  Object* tri = scene().CreateObject("tri");
  auto* poly = tri->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {1, 0}};
  Step();
  EXPECT_FALSE(world->Raycast({0.5f, -1}, {0, 1}));
  EXPECT_FALSE(Log::Tail(1).empty());
  EXPECT_NE(Log::Tail(1)[0].find("3 to 8 points"), std::string::npos);

  poly->points = {{0, 0}, {1, 0}, {0, 1}};  // fixed later: the shape appears
  EXPECT_TRUE(world->Raycast({0.25f, -1}, {0, 1}));

  // Scaled to nothing (a pop-in animation): no shape, and no error either.
  Log::Clear();
  Object* small = Block({5, 0}, {1, 1});
  small->SetLocalScale({0, 0});
  EXPECT_FALSE(world->Raycast({5, -1}, {0, 1}));
  small->SetLocalScale({1, 1});
  EXPECT_TRUE(world->Raycast({5, -1}, {0, 1}));
  EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace engine::test
