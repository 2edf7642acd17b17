// Widget geometry under the canvas scale, group alpha, and the triangles of the image shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/ui/image.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/tessellate.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Checks the numbers widgets hand to drawing and hit testing: world bounds, point containment,
// combined alpha, default settings, and the triangles made for image shapes. The widget tests
// build small object trees under the fixture's canvas, so scale, rotation and alpha have to pass
// down through the parents. The tessellation tests need no scene and call ShapeTriangles directly
// on a plain rectangle.
class WidgetTest : public ui_test::UiTest {};

// Half the cross product of the two edges leaving a: positive when the corners run
// counter-clockwise with y up, negative when clockwise. For (0,0), (1,0), (0,1) it gives 0.5.
float SignedArea(Vec2 a, Vec2 b, Vec2 c) { return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)); }

TEST_F(WidgetTest, WorldRectFollowsTheCanvasScaleAndParents) {
  EXPECT_EQ(canvas->name, "Canvas");
  EXPECT_EQ(canvas->localScale(), (Vec2{0.01f, 0.01f}));
  Object* panel = scene.CreateObject("Panel", canvas);
  panel->SetLocalPosition({100, -200, 0});
  panel->SetLocalScale({2, 2});
  Object* o = scene.CreateObject("Img", panel);
  o->SetLocalPosition({50, 0, 0});
  auto* w = o->AddComponent<Image>();
  w->size = {200, 100};
  // Centre: canvas (100 + 2*50, -200) = world (2, -2); size 200x100 canvas x 2 = 4 x 2 world.
  const Rect r = w->WorldRect();
  // The rect reaches half its size either side of the centre: 2 - 2 to 2 + 2 across, and -2 - 1 to
  // -2 + 1 up.
  EXPECT_NEAR(r.min.x, 0, 1e-5);
  EXPECT_NEAR(r.max.x, 4, 1e-5);
  EXPECT_NEAR(r.min.y, -3, 1e-5);
  EXPECT_NEAR(r.max.y, -1, 1e-5);
  EXPECT_TRUE(w->ContainsWorldPoint({0.01f, -1.01f}));
  EXPECT_TRUE(w->ContainsWorldPoint({4, -3}));  // edges are inside
  EXPECT_FALSE(w->ContainsWorldPoint({4.01f, -2}));
  EXPECT_FALSE(w->ContainsWorldPoint({2, -0.99f}));

  // Rotated a quarter turn the bounds swap axes, and the hit test follows the real outline.
  o->SetLocalRotation(90);
  // Around the same centre the outline now spans x 1 to 3 and y -4 to 0. The two points below swap
  // roles: (2, -0.1) was above the old top edge, and (3.5, -2) was inside the old right edge.
  const Rect turned = w->WorldRect();
  EXPECT_NEAR(turned.width(), 2, 1e-4);
  EXPECT_NEAR(turned.height(), 4, 1e-4);
  EXPECT_TRUE(w->ContainsWorldPoint({2, -0.1f}));
  EXPECT_FALSE(w->ContainsWorldPoint({3.5f, -2}));

  // Scaled to nothing (a panel popping in from zero) it catches nothing.
  panel->SetLocalScale({0, 2});
  // This point was the centre before. A zero x scale has no inverse to bring it back into local
  // space, so the answer must be a plain no.
  EXPECT_FALSE(w->ContainsWorldPoint({2, -2}));
}

TEST_F(WidgetTest, DrawAlphaMultipliesColourAndGroupAlphas) {
  Object* group = scene.CreateObject("Group", canvas);
  Object* o = scene.CreateObject("Img", group);
  auto* w = o->AddComponent<Image>();
  w->color = {255, 255, 255, 51};  // 0.2
  group->alpha = 0.5f;
  o->alpha = 0.5f;
  // The group's 0.5 times the object's own 0.5; the colour's alpha comes in only with DrawAlpha,
  // as 0.25 * 51/255 = 0.05.
  EXPECT_FLOAT_EQ(EffectiveAlpha(*o), 0.25f);
  EXPECT_NEAR(w->DrawAlpha(), 0.05f, 1e-6);
  // One zero anywhere up the chain hides the whole branch, and the product is exactly 0.
  canvas->alpha = 0;
  EXPECT_EQ(w->DrawAlpha(), 0.f);
}

TEST_F(WidgetTest, DefaultsOfTheWidgets) {
  Object* o = scene.CreateObject("o", canvas);
  auto* img = o->AddComponent<Image>();
  auto* txt = scene.CreateObject("t", canvas)->AddComponent<Text>();
  auto* line = scene.CreateObject("l")->AddComponent<LineRenderer>();
  EXPECT_EQ(img->size, (Vec2{100, 100}));
  EXPECT_EQ(img->shape, Image::Shape::Rect);
  EXPECT_TRUE(img->raycastTarget);
  EXPECT_FALSE(txt->raycastTarget);  // labels let presses through
  EXPECT_EQ(txt->fontSize, 40.f);
  EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
  // Index 1 is written without setting a point count first, so a new line already has at least two
  // points; the other stays at the origin.
  line->SetPosition(1, {1, 2, 0});
  line->SetGradient({1, 2, 3, 4}, {5, 6, 7, 8});
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 2, 0}));
  EXPECT_EQ(line->GetPosition(0), (Vec3{}));
  EXPECT_EQ(line->endColor, (Color32{5, 6, 7, 8}));
  line->SetEnabled(false);
  EXPECT_FALSE(line->isActiveAndEnabled());
}

TEST(Tessellate, RightTrianglesHaveTheirRightAngleAtTheNamedCorner) {
  const Rect r{{-2, -1}, {2, 1}};
  const Vec2 bl{-2, -1}, br{2, -1}, tr{2, 1}, tl{-2, 1};
  struct Case {
    Image::Shape shape;
    Vec2 rightAngle, a, b;  // the right-angle corner and the other two vertices
  };
  // Each triangle joins the named corner to its two neighbours and leaves out the opposite one: BL
  // uses bl, br and tl, never tr.
  const Case cases[] = {
      {Image::Shape::TriangleBL, bl, br, tl},
      {Image::Shape::TriangleBR, br, tr, bl},
      {Image::Shape::TriangleTL, tl, bl, tr},
      {Image::Shape::TriangleTR, tr, tl, br},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    const auto v = ShapeTriangles(c.shape, r);
    ASSERT_EQ(v.size(), 3u);
    // Sets make the comparison independent of which vertex comes first; the winding is left to the
    // signed area.
    const std::set<std::pair<float, float>> got{{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}};
    const std::set<std::pair<float, float>> want{{c.rightAngle.x, c.rightAngle.y}, {c.a.x, c.a.y}, {c.b.x, c.b.y}};
    EXPECT_EQ(got, want);
    EXPECT_FLOAT_EQ(SignedArea(v[0], v[1], v[2]), 4.f);  // counter-clockwise, half of 4 x 2
    // The legs from the right-angle corner are perpendicular.
    const Vec2 u = c.a - c.rightAngle, w = c.b - c.rightAngle;
    // The returned corners equal the table's, so this holds for them too. The legs lie along the
    // axes, as (4, 0) and (0, 2), which makes the dot product exactly 0.
    EXPECT_EQ(u.x * w.x + u.y * w.y, 0.f);
  }
}

TEST(Tessellate, RectIsTwoCounterClockwiseTrianglesCoveringIt) {
  const Rect r{{0, 0}, {3, 2}};
  const auto v = ShapeTriangles(Image::Shape::Rect, r);
  ASSERT_EQ(v.size(), 6u);
  float area = 0;
  // Every three vertices form one triangle. Each must wind counter-clockwise, and the areas must
  // add up to 3 * 2 = 6.
  for (std::size_t i = 0; i < v.size(); i += 3) {
    const float a = SignedArea(v[i], v[i + 1], v[i + 2]);
    EXPECT_GT(a, 0);
    area += a;
    // The vertices sit on the border, so Contains has to count edges as inside.
    for (std::size_t k = i; k < i + 3; ++k) EXPECT_TRUE(r.Contains(v[k]));
  }
  EXPECT_FLOAT_EQ(area, 6.f);
  // For a circle an empty list is the expected answer, not a failure.
  EXPECT_TRUE(ShapeTriangles(Image::Shape::Circle, r).empty());
}

}  // namespace
