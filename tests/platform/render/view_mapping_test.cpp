// Window points to world points through the letterbox, and back through the drawing transform.
#include <gtest/gtest.h>

#include "platform/render/view_mapping.h"

namespace engine {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST(ViewMapping, PortraitWindowFillsTheViewWithoutBars) {
  const ViewMapping m = ViewMapping::For({540, 960}, {540, 960});
  EXPECT_FLOAT_EQ(m.letterbox().viewX, 0);
  EXPECT_FLOAT_EQ(m.letterbox().viewW, 540);
  // Window top-left is the world's top-left corner of the 10.8 x 19.2 view; y flips.
  struct Case {
    Vec2 window, world;
  } cases[] = {
      {{0, 0}, {-5.4f, 9.6f}},
      {{540, 960}, {5.4f, -9.6f}},
      {{270, 480}, {0, 0}},
      {{135, 720}, {-2.7f, -4.8f}},
  };
  for (const Case& c : cases) {
    const auto w = m.WorldFromWindowPoint(c.window, {0, 0});
    ASSERT_TRUE(w.has_value());
    ExpectNear(*w, c.world);
  }
}

TEST(ViewMapping, SquareWindowHasSideBarsThatTakeNoPointer) {
  const ViewMapping m = ViewMapping::For({1000, 1000}, {1000, 1000});
  const Letterbox& lb = m.letterbox();
  EXPECT_FLOAT_EQ(lb.viewH, 1000);
  EXPECT_FLOAT_EQ(lb.viewW, 562.5f);
  EXPECT_FLOAT_EQ(lb.viewX, 218.75f);
  EXPECT_FALSE(m.WorldFromWindowPoint({100, 500}, {0, 0}).has_value());  // left bar
  EXPECT_FALSE(m.WorldFromWindowPoint({900, 500}, {0, 0}).has_value());  // right bar
  ExpectNear(*m.WorldFromWindowPoint({500, 500}, {0, 0}), {0, 0});
  // One pixel inside each corner of the view (world units per pixel: 19.2 / 1000).
  ExpectNear(*m.WorldFromWindowPoint({219.75f, 1}, {0, 0}), {-5.4f + 0.0192f, 9.6f - 0.0192f});
  ExpectNear(*m.WorldFromWindowPoint({780.25f, 999}, {0, 0}), {5.4f - 0.0192f, -9.6f + 0.0192f});
  // A camera that moved shifts every world point by its offset.
  ExpectNear(*m.WorldFromWindowPoint({500, 500}, {1, -2}), {1, -2});
  // A drag onto a bar stays on the layout's edge.
  ExpectNear(m.ScreenFromWindowPointClamped({0, 250}), {0, 1440});
  ExpectNear(m.ScreenFromWindowPointClamped({2000, -50}), {1080, 1920});
}

TEST(ViewMapping, HiDpiPointsMapLikeTheirPixels) {
  const ViewMapping lo = ViewMapping::For({540, 960}, {540, 960});
  const ViewMapping hi = ViewMapping::For({540, 960}, {1080, 1920});
  EXPECT_FLOAT_EQ(hi.pixelsPerPoint().x, 2);
  for (Vec2 p : {Vec2{0, 0}, Vec2{100, 700}, Vec2{539, 1}})
    ExpectNear(*hi.WorldFromWindowPoint(p, {0, 0}), *lo.WorldFromWindowPoint(p, {0, 0}));
}

TEST(ViewMapping, DrawingTransformIsTheInverseOfThePointerMapping) {
  for (Vec2 size : {Vec2{540, 960}, Vec2{1000, 1000}, Vec2{1920, 1080}}) {
    const ViewMapping m = ViewMapping::For(size, size);
    const Vec2 cam{0.5f, -1.f};
    const Affine2 toPixels = m.WorldToPixels(cam);
    for (Vec2 world : {Vec2{0, 0}, Vec2{-5.3f, 9.5f}, Vec2{3, -7}}) {
      const Vec2 pixel = toPixels.Apply(world + cam);
      const auto back = m.WorldFromWindowPoint(pixel, cam);
      ASSERT_TRUE(back.has_value()) << size.x << "x" << size.y;
      ExpectNear(*back, world + cam);
    }
  }
}

}  // namespace
}  // namespace engine
