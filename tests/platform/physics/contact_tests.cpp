// Contacts and triggers: who hears them, when, and when they are not delivered.
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, SolidContactReachesEveryComponentOfBothObjectsWithTheOtherAndTheNormal) {
  Object* ball = Ball({0, 0}, {0, 10});
  auto* r1 = ball->AddComponent<Recorder>();
  auto* r2 = ball->AddComponent<Recorder>();
  r2->SetEnabled(false);  // disabled components hear contacts too, as in the genre's engines
  Object* brick = Block({0, 2}, {2, 1}, "Brick");
  auto* rb = brick->AddComponent<Recorder>();
  Step(20);
  ASSERT_EQ(r1->heard.size(), 1u);
  EXPECT_EQ(r1->heard[0].kind, "collision");
  EXPECT_EQ(r1->heard[0].otherTag, "Brick");
  EXPECT_NEAR(r1->heard[0].normal.y, 1.f, 1e-5f) << "from this body towards the other";
  EXPECT_EQ(r2->heard.size(), 1u);
  ASSERT_EQ(rb->heard.size(), 1u);
  EXPECT_EQ(rb->heard[0].otherTag, "Player");
  EXPECT_NEAR(rb->heard[0].normal.y, -1.f, 1e-5f);
  EXPECT_LT(Body(ball)->velocity().y, 0) << "delivered after the step that bounced it";
}

// A ball rattling in a slot barely wider than itself begins and ends a contact with each side
// twice within one fixed step of eight sub-steps; the game still hears each side at most once a
// step. A force still changes the velocity once by force x fixed step / mass.
TEST_F(PhysicsTest, SubStepsDeliverEachPairOncePerFixedStepAndKeepTheFixedStepForce) {
  world->subSteps = 8;
  Object* ball = Ball({0, 0}, {40, 0});  // 0.1 a sub-step
  auto* rec = ball->AddComponent<Recorder>();
  Object* left = Block({-0.725f, 0}, {1, 2}, "Left");
  Object* right = Block({0.725f, 0}, {1, 2}, "Right");  // 0.05 of play either side of the ball
  int repeated = 0, bothSides = 0;
  for (int step = 0; step < 30; ++step) {
    rec->heard.clear();
    Step();
    int sides = 0;
    for (Object* side : {left, right}) {
      int n = 0;
      for (const Heard& h : rec->heard) n += h.other == side;
      repeated += n > 1;
      sides += n > 0;
    }
    bothSides += sides == 2;
  }
  ASSERT_GT(bothSides, 10) << "the ball is rattling: both sides in one step";
  EXPECT_EQ(repeated, 0);

  Object* free = Ball({0, 5}, {0, 0});
  Body(free)->mass = 2;
  Body(free)->AddForce({10, 0});
  Step();
  EXPECT_NEAR(Body(free)->velocity().x, 0.1f, 1e-6f);
  EXPECT_NEAR(Pos(free).x, 0.1f * 0.02f, 1e-6f);
}

TEST_F(PhysicsTest, TriggerReportsToBothSidesAndDoesNotPush) {
  Object* ball = Ball({0, 0}, {0, 10});
  auto* rball = ball->AddComponent<Recorder>();
  Object* floor = Block({0, 2}, {2, 0.2f}, "StopPlaying", nullptr, true);
  auto* rfloor = floor->AddComponent<Recorder>();
  Step(30);
  ASSERT_EQ(rball->heard.size(), 1u);
  EXPECT_EQ(rball->heard[0].kind, "trigger");
  EXPECT_EQ(rball->heard[0].otherTag, "StopPlaying");
  ASSERT_EQ(rfloor->heard.size(), 1u);
  EXPECT_EQ(rfloor->heard[0].otherTag, "Player");
  EXPECT_FLOAT_EQ(Body(ball)->velocity().y, 10) << "the ball passed through";
}

TEST_F(PhysicsTest, ColliderOnAChildReportsToTheChildAndToTheBodysObject) {
  Object* ball = Ball({0, 0}, {0, 10});
  Object* child = scene().CreateObject("sensorChild", ball);
  child->tag = "Child";
  child->AddComponent<CircleCollider2D>()->radius = 0.1f;
  auto* rchild = child->AddComponent<Recorder>();
  auto* rball = ball->AddComponent<Recorder>();
  ball->GetComponent<CircleCollider2D>()->SetEnabled(false);  // only the child's shape touches
  Object* brick = Block({0, 2}, {2, 1}, "Brick");
  auto* rbrick = brick->AddComponent<Recorder>();
  Step(20);
  EXPECT_EQ(rchild->Count("collision"), 1);
  EXPECT_EQ(rball->Count("collision"), 1);
  ASSERT_EQ(rbrick->heard.size(), 1u);
  EXPECT_EQ(rbrick->heard[0].otherTag, "Child") << "the other is the collider's object";
}

TEST_F(PhysicsTest, DisabledColliderMakesNoContactUntilEnabledAgain) {
  Walls(4, 10);
  Object* ball = Ball({2, 1}, {0, 0});
  auto* rec = ball->AddComponent<Recorder>();
  Object* brick = Block({2, 5}, {2, 1}, "Brick");
  auto* brickCollider = brick->GetComponent<BoxCollider2D>();
  brickCollider->SetEnabled(false);
  Body(ball)->SetVelocity({0, 10});
  Step(50);  // up through the brick's place to the top wall and back a little
  ASSERT_EQ(rec->Count("collision"), 1);
  EXPECT_EQ(rec->heard[0].otherTag, "StopPlaying");
  EXPECT_EQ(world->Raycast({2.9f, 0.5f}, {0, 1}).object->tag, "StopPlaying") << "ray casts skip it too";

  // Enabled while the ball overlaps it: the contact begins on the next step, once.
  ball->SetPosition({2, 5});
  brickCollider->SetEnabled(true);
  rec->heard.clear();
  Step();
  ASSERT_EQ(rec->Count("collision"), 1);
  EXPECT_EQ(rec->heard[0].other, brick);
  EXPECT_EQ(world->Raycast({2.9f, 0.5f}, {0, 1}).object, brick);

  // Deactivating the object does the same as disabling the collider, and reactivating undoes it.
  brick->SetActive(false);
  ball->SetPosition({2, 5});
  rec->heard.clear();
  Step();
  EXPECT_EQ(rec->Count("collision"), 0);
  brick->SetActive(true);
  Step();
  ASSERT_EQ(rec->Count("collision"), 1);
  EXPECT_EQ(rec->heard[0].other, brick);
}

TEST_F(PhysicsTest, LayerIgnoringItselfLetsBallsPassThroughEachOther) {
  const int kBalls = 8;
  for (bool ignore : {false, true}) {
    Engine e;
    auto* w = e.scene().AddSystem(std::make_unique<PhysicsWorld>());
    w->gravity = {0, 0};
    w->IgnoreLayerCollision(kBalls, kBalls, ignore);
    EXPECT_EQ(w->GetIgnoreLayerCollision(kBalls, kBalls), ignore);
    auto make = [&](float x, float vx) {
      Object* o = e.scene().CreateObject("ball");
      o->layer = kBalls;
      o->SetPosition({x, 0});
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->gravityScale = 0;
      auto* c = o->AddComponent<CircleCollider2D>();
      c->radius = 0.2f;
      c->restitution = 1;
      rb->SetVelocity({vx, 0});
      return o->AddComponent<Recorder>();
    };
    Recorder* a = make(0, 5);
    Recorder* b = make(2, -5);
    for (int i = 0; i < 40; ++i) w->FixedStep(0.02f);
    const float ax = a->gameObject().position().x;
    if (ignore) {
      EXPECT_TRUE(a->heard.empty());
      EXPECT_GT(ax, 2.f) << "passed through";
    } else {
      EXPECT_EQ(a->Count("collision"), 1);
      EXPECT_EQ(b->Count("collision"), 1);
      EXPECT_LT(ax, 1.f) << "bounced back";
    }
  }
}

TEST_F(PhysicsTest, IgnoringLayersAppliesToContactsAlreadyTouchingAndCanBeUndone) {
  Object* ball = Ball({0, 0}, {0, 0});
  ball->layer = 3;
  auto* rec = ball->AddComponent<Recorder>();
  Object* wall = Block({0, 0}, {2, 2}, "Wall");
  wall->layer = 5;
  world->IgnoreLayerCollision(5, 3);
  Step();
  EXPECT_TRUE(rec->heard.empty());
  EXPECT_TRUE(world->GetIgnoreLayerCollision(3, 5));
  world->IgnoreLayerCollision(3, 5, false);
  Step();
  EXPECT_EQ(rec->Count("collision"), 1);
  EXPECT_EQ(world->contactCount(), 1);
  // Moving the object to another layer re-filters it.
  world->IgnoreLayerCollision(5, 7);
  ball->layer = 7;
  Step();
  EXPECT_EQ(world->contactCount(), 0);
}

// A callback that breaks a brick (destroy, or switch it off) must not let later contacts of the
// same step reach it, while the ball that broke it still hears its own contact.
TEST_F(PhysicsTest, ContactsOfASideSwitchedOffOrDestroyedMidDeliveryAreSkipped) {
  for (const char* how : {"destroy", "deactivate", "disable collider"}) {
    SCOPED_TRACE(how);
    Engine e;
    auto* w = e.scene().AddSystem(std::make_unique<PhysicsWorld>());
    w->gravity = {0, 0};
    w->IgnoreLayerCollision(1, 1);
    Object* brick = e.scene().CreateObject("brick");
    brick->tag = "Brick";
    brick->SetPosition({0, 2});
    brick->AddComponent<BoxCollider2D>()->size = {4, 1};
    auto* rbrick = brick->AddComponent<Recorder>();
    std::string mode = how;
    rbrick->onHeard = [&, brick](const Heard&) {
      if (mode == "destroy") e.scene().Destroy(brick);
      if (mode == "deactivate") brick->SetActive(false);
      if (mode == "disable collider") brick->GetComponent<BoxCollider2D>()->SetEnabled(false);
    };
    std::vector<Recorder*> balls;
    for (int i = 0; i < 3; ++i) {
      Object* o = e.scene().CreateObject("ball");
      o->tag = "Player";
      o->layer = 1;
      o->SetPosition({-1.f + i, 0});
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->gravityScale = 0;
      o->AddComponent<CircleCollider2D>()->radius = 0.2f;
      rb->SetVelocity({0, 10});  // all three reach the brick in the same step
      balls.push_back(o->AddComponent<Recorder>());
    }
    for (int i = 0; i < 20; ++i) w->FixedStep(0.02f);
    EXPECT_EQ(rbrick->heard.size(), 1u);
    int ballsHeard = 0;
    for (Recorder* r : balls) ballsHeard += r->Count("collision");
    EXPECT_EQ(ballsHeard, 1) << "only the contact delivered before the brick went";
    e.scene().FlushDestroys();
  }
}

// Within one object's components: once the first one's callback dooms the object, by destroying
// it or an ancestor or by moving it under an object being destroyed, the next one hears nothing.
TEST_F(PhysicsTest, AComponentAfterOneThatDoomsItsObjectHearsNothing) {
  for (const char* how : {"destroy it", "destroy its parent", "move it under a doomed object", "none"}) {
    SCOPED_TRACE(how);
    Engine e;
    auto* w = e.scene().AddSystem(std::make_unique<PhysicsWorld>());
    w->gravity = {0, 0};
    Object* holder = e.scene().CreateObject("holder");
    Object* doomed = e.scene().CreateObject("doomed");
    Object* brick = e.scene().CreateObject("brick", holder);
    brick->SetPosition({0, 2});
    brick->AddComponent<BoxCollider2D>()->size = {4, 1};
    auto* first = brick->AddComponent<Recorder>();
    auto* second = brick->AddComponent<Recorder>();
    const std::string mode = how;
    first->onHeard = [&](const Heard&) {
      if (mode == "destroy it") e.scene().Destroy(brick);
      if (mode == "destroy its parent") e.scene().Destroy(holder);
    };
    if (mode == "move it under a doomed object") {
      // Doomed before the step, so the move in the callback is the only change that reaches it.
      first->onHeard = [&](const Heard&) { brick->SetParent(doomed); };
      e.scene().Destroy(doomed);
    }
    Object* ball = e.scene().CreateObject("ball");
    ball->tag = "Player";
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    ball->AddComponent<CircleCollider2D>()->radius = 0.2f;
    rb->SetVelocity({0, 10});
    for (int i = 0; i < 20; ++i) w->FixedStep(0.02f);
    EXPECT_EQ(first->Count("collision"), 1);
    EXPECT_EQ(second->Count("collision"), mode == "none" ? 1 : 0);
    e.scene().FlushDestroys();
  }
}

TEST_F(PhysicsTest, ReshapingATouchingColliderKeepsTheContact) {
  Object* ball = Ball({0, 0}, {0, 0});
  auto* rec = ball->AddComponent<Recorder>();
  Object* zone = Block({0, 0}, {2, 2}, "Zone", nullptr, true);
  Step();
  ASSERT_EQ(rec->Count("trigger"), 1);
  zone->GetComponent<BoxCollider2D>()->size = {3, 3};
  zone->SetLocalScale({1.5f, 1.5f});
  ball->GetComponent<CircleCollider2D>()->radius = 0.3f;
  Step(3);
  EXPECT_EQ(rec->Count("trigger"), 1) << "no second begin for the same overlap";
}

}  // namespace
}  // namespace engine::test
