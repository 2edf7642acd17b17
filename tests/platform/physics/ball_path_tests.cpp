// The ball path: which bodies take it, and that on it they hear the same contacts as in Box2D,
// bounce without tunnelling at any speed and are seen by ray casts.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

constexpr int kBallLayer = 8;

class BallStage : public PhysicsStage {
 public:
  BallStage() { world->IgnoreLayerCollision(kBallLayer, kBallLayer); }
  /// The game's kind of ball: its layer ignores itself, friction 0, restitution 1, no gravity.
  Object* GameBall(Vec2 pos, Vec2 v, float radius = 0.2f) {
    Object* o = Ball(pos, v, radius);
    o->layer = kBallLayer;
    return o;
  }
};

class BallPath : public ::testing::Test, public BallStage {};

TEST_F(BallPath, TakesOnlyBallsThatNothingButStaticShapesCanMeet) {
  struct Case {
    const char* what;
    std::function<void(BallStage&, Object* ball)> change;
    bool onPath;
  };
  const std::vector<Case> cases = {
      {"the game's ball", [](BallStage&, Object*) {}, true},
      {"no collider", [](BallStage&, Object* b) { b->GetComponent<CircleCollider2D>()->SetEnabled(false); }, true},
      {"friction", [](BallStage&, Object* b) { b->GetComponent<CircleCollider2D>()->friction = 0.1f; }, false},
      {"restitution under 1", [](BallStage&, Object* b) { b->GetComponent<CircleCollider2D>()->restitution = 0.9f; }, false},
      {"gravity", [](BallStage&, Object* b) { b->GetComponent<Rigidbody2D>()->gravityScale = 1; }, false},
      {"damping", [](BallStage&, Object* b) { b->GetComponent<Rigidbody2D>()->linearDamping = 0.5f; }, false},
      {"free to turn", [](BallStage&, Object* b) { b->GetComponent<Rigidbody2D>()->fixedRotation = false; }, false},
      {"a trigger", [](BallStage&, Object* b) { b->GetComponent<CircleCollider2D>()->isTrigger = true; }, false},
      {"a layer that meets itself", [](BallStage&, Object* b) { b->layer = 3; }, false},
      {"a second collider", [](BallStage& t, Object* b) { t.scene().CreateObject("c", b)->AddComponent<CircleCollider2D>(); },
       false},
      {"a box shape",
       [](BallStage&, Object* b) {
         b->GetComponent<CircleCollider2D>()->SetEnabled(false);
         auto* box = b->AddComponent<BoxCollider2D>();
         box->friction = 0;
         box->restitution = 1;
       },
       false},
      {"a kinematic body it meets",
       [](BallStage& t, Object*) {
         Object* k = t.scene().CreateObject("kin");
         k->SetPosition({5, 5});
         k->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
         k->AddComponent<BoxCollider2D>();
       },
       false},
      {"a kinematic body in a layer it ignores",
       [](BallStage& t, Object*) {
         Object* k = t.scene().CreateObject("kin");
         k->layer = 4;
         k->SetPosition({5, 5});
         k->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
         k->AddComponent<BoxCollider2D>();
         t.world->IgnoreLayerCollision(kBallLayer, 4);
       },
       true},
      {"the path switched off", [](BallStage& t, Object*) { t.world->ballPath = false; }, false},
  };
  // Made before the first step, and in flight on the path (the choice is kept while nothing it
  // reads changes, so a change must end it).
  for (const bool inFlight : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (inFlight ? ", in flight" : ""));
      BallStage t;
      t.world->gravity = {0, -10};
      Object* b = t.GameBall({0, 0}, {1, 0});
      if (inFlight) {
        t.Step();
        ASSERT_TRUE(Body(b)->onBallPath());
      }
      c.change(t, b);
      t.Step();
      EXPECT_EQ(Body(b)->onBallPath(), c.onPath);
      if (c.onPath) {
        EXPECT_NEAR(Pos(b).x, inFlight ? 0.04f : 0.02f, 1e-6f) << "moved as a free body";
      }
    }
  }
}

// The same scenes stepped on the ball path and in Box2D: the same contacts, the same sides.
TEST_F(BallPath, HearsTheContactsBox2DWould) {
  struct Scene {
    const char* what;
    std::function<Object*(BallStage&)> build;  // returns the ball
    int steps;
  };
  const std::vector<Scene> scenes = {
      {"a brick straight ahead",
       [](BallStage& t) {
         t.Block({0, 2}, {2, 1}, "Brick");
         return t.GameBall({0, 0}, {0, 10});
       },
       30},
      {"through a trigger",
       [](BallStage& t) {
         t.Block({0, 2}, {2, 0.2f}, "Floor", nullptr, true);
         return t.GameBall({0, 0}, {0, 10});
       },
       30},
      {"teleported into a trigger",
       [](BallStage& t) {
         t.Block({-5, -5}, {1, 1}, "Zone", nullptr, true);
         Object* b = t.GameBall({0, 0}, {0, 0});
         t.Step();
         b->SetPosition({-5, -5});
         return b;
       },
       5},
      {"a brick switched on around it",
       [](BallStage& t) {
         Object* brick = t.Block({0, 0}, {2, 2}, "Brick");
         brick->GetComponent<BoxCollider2D>()->SetEnabled(false);
         Object* b = t.GameBall({0, 0.5f}, {0, 0});
         t.Step();
         brick->GetComponent<BoxCollider2D>()->SetEnabled(true);
         return b;
       },
       5},
      {"a shallow hit that slides along the wall",
       [](BallStage& t) {
         t.Block({0, 2}, {20, 1}, "Wall");
         return t.GameBall({-5, 1.3f - 0.01f}, {10, 0.5f});  // 0.5 u/s in: under the threshold of 1
       },
       60},
      {"between two walls",
       [](BallStage& t) {
         t.Walls(3, 3);
         return t.GameBall({1.5f, 1.5f}, {12, 0});
       },
       45},  // four bounces, the last well clear of the end (Box2D hears each a step or two late)
  };
  for (const Scene& sc : scenes) {
    SCOPED_TRACE(sc.what);
    std::vector<std::string> heard[2];
    Vec2 velocity[2];
    for (int path = 0; path < 2; ++path) {
      BallStage t;
      t.world->ballPath = path == 1;
      Object* b = sc.build(t);
      auto* rec = b->AddComponent<Recorder>();
      t.Step(sc.steps);
      EXPECT_EQ(Body(b)->onBallPath(), path == 1);
      for (const Heard& h : rec->heard) {
        char n[64];
        std::snprintf(n, sizeof n, " %+.0f %+.0f", h.normal.x, h.normal.y);
        heard[path].push_back(h.kind + " " + h.otherTag + (h.kind == "collision" ? n : ""));
      }
      velocity[path] = Body(b)->velocity();
    }
    EXPECT_EQ(heard[1], heard[0]);
    EXPECT_NEAR(velocity[1].x, velocity[0].x, 0.05f);
    EXPECT_NEAR(velocity[1].y, velocity[0].y, 0.05f);
  }
}

// Balls taken off the path and put back (a collider off and on, a setting that sends one to Box2D
// for a while) step again in the order they were made, so a wall hit by all of them in one step
// hears them in that order, whatever order they came back in.
TEST_F(BallPath, BallsPutBackOnThePathStepInTheOrderTheyWereMade) {
  struct Case {
    const char* what;
    std::function<void(BallStage&, const std::vector<Object*>& balls)> off, on;
  };
  auto collider = [](Object* b) { return b->GetComponent<CircleCollider2D>(); };
  const std::vector<Case> cases = {
      {"colliders off, then on the other way round",
       [&](BallStage&, const std::vector<Object*>& b) {
         collider(b[0])->SetEnabled(false);
         collider(b[2])->SetEnabled(false);
       },
       [&](BallStage&, const std::vector<Object*>& b) {
         collider(b[2])->SetEnabled(true);
         collider(b[0])->SetEnabled(true);
       }},
      {"one sent to Box2D and back",
       [&](BallStage&, const std::vector<Object*>& b) { collider(b[1])->friction = 0.1f; },
       [&](BallStage&, const std::vector<Object*>& b) { collider(b[1])->friction = 0; }},
      {"one switched off, another sent to Box2D, both back",
       [&](BallStage&, const std::vector<Object*>& b) {
         Body(b[3])->SetEnabled(false);
         b[0]->layer = 3;
       },
       [&](BallStage&, const std::vector<Object*>& b) {
         b[0]->layer = kBallLayer;
         Body(b[3])->SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BallStage t;
    Object* wall = t.Block({0, 2}, {8, 1}, "Wall");
    auto* heard = wall->AddComponent<Recorder>();
    std::vector<Object*> balls;
    for (int i = 0; i < 4; ++i) balls.push_back(t.GameBall({-1.5f + static_cast<float>(i), 0}, {0, 10}));
    t.Step();
    c.off(t, balls);
    t.Step();
    c.on(t, balls);
    t.Step();
    for (Object* b : balls) EXPECT_TRUE(Body(b)->onBallPath());
    t.Step(10);  // they reach the wall at y 1.3 together
    ASSERT_EQ(heard->heard.size(), balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(heard->heard[i].other, balls[i]) << i;
  }
}

TEST_F(BallPath, BallsAtTheMostSpeedBounceOffThinWallsWithoutTunnelling) {
  // 100 u/s is Box2D's cap of 2 units a step; the wall is 0.05 thick, the ball 0.2 round.
  Block({3, 0}, {0.05f, 4}, "Wall");
  Object* b = GameBall({0, 0}, {100, 0});
  auto* rec = b->AddComponent<Recorder>();
  Step(4);
  EXPECT_EQ(rec->Count("collision"), 1);
  EXPECT_LT(Pos(b).x, 3 - 0.025f - 0.2f + 1e-4f) << "on the near side";
  EXPECT_NEAR(Body(b)->velocity().x, -100, 1e-3f);
  // Faster than the cap: slowed to it, as in Box2D.
  Body(b)->SetVelocity({-500, 0});
  Step();
  EXPECT_NEAR(Body(b)->velocity().x, -100, 1e-3f);
}

TEST_F(BallPath, RayCastsSeeItsBalls) {
  Object* wall = Block({0, 5}, {4, 1}, "Wall");
  Object* b = GameBall({0, 2}, {0, 0}, 0.5f);
  Step();
  ASSERT_TRUE(Body(b)->onBallPath());
  const RaycastHit2D hit = world->Raycast({0, 0}, {0, 1});
  EXPECT_EQ(hit.object, b);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
  EXPECT_EQ(world->Raycast({0, 0}, {0, 1}, INFINITY, 1 << 0).object, wall) << "not in the mask";
  EXPECT_EQ(world->Raycast({0, 2}, {0, 1}).object, wall) << "not from inside it";
}

// The path keeps a flying ball's pose to itself: whatever hands the ball back to Box2D, or looks at
// its shape, finds it where it flew, not where Box2D last had it.
TEST_F(BallPath, WhatTakesABallOffThePathFindsItWhereItFlew) {
  struct Case {
    const char* what;
    std::function<void(BallStage&, Object* ball)> change;
    float x;  // after one more step
  };
  const std::vector<Case> cases = {
      {"nothing", [](BallStage&, Object*) {}, 1.1f},
      {"the path switched off", [](BallStage& t, Object*) { t.world->ballPath = false; }, 1.1f},
      {"a layer that meets itself", [](BallStage&, Object* b) { b->layer = 3; }, 1.1f},
      {"friction", [](BallStage&, Object* b) { b->GetComponent<CircleCollider2D>()->friction = 0.1f; }, 1.1f},
      {"a larger circle", [](BallStage&, Object* b) { b->GetComponent<CircleCollider2D>()->radius = 0.3f; }, 1.1f},
      {"a heavier body", [](BallStage&, Object* b) { Body(b)->mass = 3; }, 1.1f},
      {"a second collider", [](BallStage& t, Object* b) { t.scene().CreateObject("c", b)->AddComponent<CircleCollider2D>(); },
       1.1f},
      {"the body switched off and on",
       [](BallStage&, Object* b) {
         Body(b)->SetEnabled(false);
         Body(b)->SetEnabled(true);
       },
       1.1f},
      {"made static", [](BallStage&, Object* b) { Body(b)->bodyType = BodyType::Static; }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BallStage t;
    Object* b = t.GameBall({0, 0}, {5, 0});
    t.Step(10);
    ASSERT_TRUE(Body(b)->onBallPath());
    // Looking does not move it back either.
    const RaycastHit2D hit = t.world->Raycast({1, -2}, {0, 1});
    EXPECT_EQ(hit.object, b);
    EXPECT_NEAR(hit.distance, 1.8f, 1e-4f);
    Vec2 drawn{-9, -9};
    t.world->ForEachShape([&](const DebugShape& s) { drawn = s.center; });
    EXPECT_NEAR(drawn.x, 1, 1e-5f);
    c.change(t, b);
    t.Step();
    EXPECT_NEAR(Pos(b).x, c.x, 1e-5f);
    EXPECT_NEAR(Pos(b).y, 0, 1e-5f);
  }
}

// A ball's step keeps what it reads of its collider: changed in flight, the ball bounces as its
// collider now is.
TEST_F(BallPath, ABallChangedInFlightBouncesAsItsColliderNowIs) {
  struct Case {
    const char* what;
    std::function<void(CircleCollider2D&)> change;
    float reach;     // the furthest its object gets: the wall's face less the circle's reach
    float velocity;  // after the bounce
  };
  const std::vector<Case> cases = {
      {"as it was", [](CircleCollider2D&) {}, 2.8f, -5},
      {"a larger circle", [](CircleCollider2D& c) { c.radius = 0.4f; }, 2.6f, -5},
      {"its circle off the centre", [](CircleCollider2D& c) { c.offset = {0.3f, 0}; }, 2.5f, -5},
      {"bouncier", [](CircleCollider2D& c) { c.restitution = 2; }, 2.8f, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BallStage t;
    t.Block({3.5f, 0}, {1, 4}, "Wall");
    Object* b = t.GameBall({0, 0}, {5, 0});
    t.Step(10);
    c.change(*b->GetComponent<CircleCollider2D>());
    float reach = 0;
    for (int i = 0; i < 40; ++i) {
      t.Step();
      reach = std::max(reach, Pos(b).x);
    }
    ASSERT_TRUE(Body(b)->onBallPath());
    EXPECT_NEAR(reach, c.reach, 0.1f);  // a step is 0.1 of travel
    EXPECT_LE(reach, c.reach + 1e-4f);
    EXPECT_NEAR(Body(b)->velocity().x, c.velocity, 1e-4f);
  }
}

// A flying ball's object gets its pose when somebody looks, not every step. Two copies of a
// scene play the same steps, one reading the ball after every step (so its object is written
// every step) and one reading it only at the end; whatever else happens in between, the two must
// end with the very same bits, and a read in between must see where the body is.
TEST_F(BallPath, AnObjectReadLateHoldsTheBitsOfOneWrittenEveryStep) {
  struct Case {
    const char* what;
    std::function<void(Scene&, Object* holder, Object* ball)> change;  // after the third step
    bool flies = true;                                                 // still on the ball path at the end
  };
  const std::vector<Case> cases = {
      {"nothing", [](Scene&, Object*, Object*) {}},
      {"its parent moved",
       [](Scene&, Object* h, Object*) {
         h->SetLocalPosition({0.37f, -0.21f, 0});
       }},
      {"its parent turned and scaled",
       [](Scene&, Object* h, Object*) {
         h->SetLocalRotation(7);
         h->SetLocalScale({0.011f, 0.009f});
       }},
      {"moved under another parent",
       [](Scene& s, Object*, Object* b) {
         Object* other = s.CreateObject("other");
         other->SetLocalPosition({0.5f, 0.03f, 0});
         other->SetLocalScale({0.0101f, 0.0099f});
         b->SetParent(other);
       }},
      {"pushed by game code",
       [](Scene&, Object*, Object* b) {
         b->SetLocalPosition(b->localPosition() + Vec3{3, 0, 0});
       }},
      {"its marker moved",
       [](Scene&, Object*, Object* b) {
         b->GetChild(0)->SetLocalPosition({0, 40, 0});
       }},
      {"its parent destroyed", [](Scene& s, Object* h, Object*) { s.Destroy(h); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Run {
      BallStage stage;
      Object* holder = nullptr;
      Object* ball = nullptr;
      Object* marker = nullptr;
    };
    auto make = [](Run& r) {
      r.stage.Walls(10, 10);
      // Canvas units under a scaled, moved parent, as the game's balls are: the round trip from
      // the body differs from it in the last bits.
      r.holder = r.stage.scene().CreateObject("holder");
      r.holder->SetLocalPosition({0.013f, 0.29f, 0});
      r.holder->SetLocalScale({0.01f, 0.01f});
      r.ball = r.stage.GameBall({1.3f, 2.7f}, {13.1f, 9.7f}, 20);
      r.ball->SetParent(r.holder);
      r.ball->SetPosition({1.3f, 2.7f, 0});
      r.marker = r.stage.scene().CreateObject("marker", r.ball);
      r.marker->SetLocalPosition({0, 25, 0});
    };
    Run eager, late;
    make(eager);
    make(late);
    std::vector<Vec3> seen;  // where the late copy's ball is when its contacts arrive
    auto* ear = late.ball->AddComponent<Recorder>();
    ear->onHeard = [&](const Heard&) { seen.push_back(late.ball->position()); };
    std::vector<Vec3> seenEager;
    auto* earEager = eager.ball->AddComponent<Recorder>();
    earEager->onHeard = [&](const Heard&) { seenEager.push_back(eager.ball->position()); };
    for (int i = 0; i < 40; ++i) {
      if (i == 3) {
        c.change(eager.stage.scene(), eager.holder, eager.ball);
        c.change(late.stage.scene(), late.holder, late.ball);
      }
      eager.stage.Step();
      late.stage.Step();
      (void)eager.ball->localPosition();
      if (i == 20) {
        // A read between steps sees the step just made, through a child too.
        EXPECT_EQ(late.marker->position(), eager.marker->position());
      }
    }
    ASSERT_EQ(Body(late.ball)->onBallPath(), c.flies);
    EXPECT_EQ(late.ball->localPosition(), eager.ball->localPosition());
    EXPECT_EQ(late.ball->position(), eager.ball->position());
    EXPECT_EQ(late.marker->position(), eager.marker->position());
    EXPECT_EQ(seen, seenEager);
    if (c.flies) {
      EXPECT_GT(seen.size(), 0u) << "it met a wall";
    }
  }
}

// A ball that goes while its object is owed the pose, among others that are: the frame's end pays
// the rest, which end with the bits of balls read after every step.
TEST_F(BallPath, TheFrameEndPaysTheBallsLeftWhenAnOwedOneGoes) {
  struct Run {
    BallStage stage;
    std::vector<Object*> balls;
  };
  auto make = [](Run& r) {
    r.stage.Walls(10, 10);
    for (int i = 0; i < 3; ++i)
      r.balls.push_back(r.stage.GameBall({-2.f + 2.f * static_cast<float>(i), 0.5f * static_cast<float>(i)},
                                         {9.3f, 7.1f - 3.f * static_cast<float>(i)}));
  };
  Run eager, late;
  make(eager);
  make(late);
  for (int i = 0; i < 30; ++i) {
    if (i == 10)
      for (Run* r : {&eager, &late}) {
        r->stage.scene().Destroy(r->balls[1]);
        r->stage.scene().FlushDestroys();
      }
    eager.stage.Step();
    late.stage.Step();
    for (Object* b : eager.balls)
      if (b != eager.balls[1] || i < 10) (void)b->position();
  }
  late.stage.world->EndFrame();
  for (int k : {0, 2}) {
    ASSERT_TRUE(Body(late.balls[static_cast<std::size_t>(k)])->onBallPath());
    EXPECT_EQ(late.balls[static_cast<std::size_t>(k)]->position(), eager.balls[static_cast<std::size_t>(k)]->position()) << k;
  }
}

}  // namespace
}  // namespace engine::test
