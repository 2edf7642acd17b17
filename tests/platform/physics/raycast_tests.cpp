// Ray casts: nearest hit, layer mask, triggers, shapes around the origin, length.
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, RaycastReturnsTheNearestSolidHitInTheMask) {
  Object* near = Block({0, 2}, {2, 1}, "near");
  near->layer = 4;
  Object* far = Block({0, 5}, {2, 1}, "far");
  far->layer = 6;
  Object* trigger = Block({0, 1}, {2, 0.2f}, "trigger", nullptr, true);
  trigger->layer = 6;

  const RaycastHit2D all = world->Raycast({0, 0}, {0, 3});  // direction need not be unit length
  ASSERT_TRUE(all);
  EXPECT_EQ(all.object, near) << "triggers are not hit";
  EXPECT_EQ(all.collider, near->GetComponent<BoxCollider2D>());
  EXPECT_NEAR(all.point.y, 1.5f, 1e-5f);
  EXPECT_NEAR(all.distance, 1.5f, 1e-5f);
  EXPECT_NEAR(all.normal.y, -1.f, 1e-5f);

  const RaycastHit2D masked = world->Raycast({0, 0}, {0, 1}, INFINITY, 1 << 6);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked.object, far) << "the nearer brick's layer is not in the mask";
  EXPECT_NEAR(masked.distance, 4.5f, 1e-5f);

  EXPECT_FALSE(world->Raycast({0, 0}, {0, 1}, INFINITY, 1 << 2)) << "nothing in layer 2";
  EXPECT_FALSE(world->Raycast({0, 0}, {0, 1}, 1.4f)) << "too short";
  const RaycastHit2D limited = world->Raycast({0, 0}, {0, 1}, 3.f);
  EXPECT_NEAR(limited.fraction, 0.5f, 1e-5f);
  EXPECT_FALSE(world->Raycast({0, 0}, {0, 0})) << "no direction";
  EXPECT_FALSE(world->Raycast({0, 0}, {0, -1}));
}

TEST_F(PhysicsTest, RaycastStartingInsideAShapeSkipsIt) {
  // The aim ray starts at the main ball's centre; the ball must not stop it.
  Object* ball = Ball({0, 0}, {0, 0});
  Object* wall = Block({0, 4}, {4, 1}, "wall");
  const RaycastHit2D hit = world->Raycast(Pos(ball), {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, wall);
  EXPECT_FALSE(world->Raycast({0, 4}, {0, 1})) << "from inside the wall, nothing beyond it";
  EXPECT_EQ(world->Raycast({0, -1}, {0, 1}).object, ball) << "from outside, the ball is hit";
}

TEST_F(PhysicsTest, RaycastSeesRotatedAndScaledShapesWhereTheyAreDrawn) {
  Object* canvas = scene().CreateObject("canvas");
  canvas->SetLocalScale({0.01f, 0.01f});
  Object* cell = scene().CreateObject("cell", canvas);
  cell->SetLocalPosition({300, 500, 0});
  cell->SetLocalRotation(45);
  auto* box = cell->AddComponent<BoxCollider2D>();
  box->size = {100, 100};  // canvas units: 1 x 1 world, turned into a diamond
  const RaycastHit2D hit = world->Raycast({3.1f, 0}, {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 5.f - std::sqrt(0.5f) + 0.1f, 1e-4f);

  // The triangle brick shape: a polygon with an offset, in local units.
  Object* tri = scene().CreateObject("tri", canvas);
  tri->SetLocalPosition({800, 500, 0});
  auto* poly = tri->AddComponent<PolygonCollider2D>();
  poly->points = {{-50, -50}, {50, -50}, {-50, 50}};
  poly->offset = {0, 100};
  EXPECT_NEAR(world->Raycast({7.6f, 0}, {0, 1}).point.y, 5.5f, 1e-4f);
  EXPECT_NEAR(world->Raycast({7.6f, 10}, {0, -1}).point.y, 6.5f - 0.1f, 1e-4f) << "hypotenuse";
}

}  // namespace
}  // namespace engine::test
