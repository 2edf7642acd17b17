// The geometry the renderer builds, without a GPU: triangle shapes, fills, rounded corners,
// hierarchy order, group alpha, sprites and text placement.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/atlas_build.h"
#include "platform/render/null_renderer.h"
#include "platform/render/scene_drawer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"

namespace engine {
namespace {

class DrawerTest : public ::testing::Test {
 protected:
  // One picture of two levels, as a game would hand the atlas its ball pictures.
  DrawerTest() {
    PictureList pictures;
    pictures.pictures.push_back({"badge", {32, 96}, [](art::ArtCanvas&) {}});
    BuildAtlas(atlas, pictures, /*paint=*/false);
  }

  // A 100 x 100 image on its own object, drawn through `m` (local units to pixels).
  Image* MakeImage(Image::Shape shape, Color32 color = {10, 20, 30, 255}) {
    Object* o = eng.scene().CreateObject("img");
    auto* img = o->AddComponent<Image>();
    img->shape = shape;
    img->color = color;
    img->size = {100, 100};
    return img;
  }

  Engine eng;
  Atlas atlas{false};
  FixedGlyphSource glyphs{atlas};
  SceneDrawer drawer{atlas, &glyphs};
  DrawList out;
  // Local y up to pixels y down, origin at pixel (200, 300): the drawer's usual flip.
  Affine2 m{1, 0, 0, -1, 200, 300};
};

Vec2 Pos(const RenderVertex& v) { return {v.x, v.y}; }

TEST_F(DrawerTest, EachTriangleShapeGivesItsThreeCornersRightAngleFirst) {
  // Pixel positions of the local corners bl(-50,-50) br(50,-50) tr(50,50) tl(-50,50).
  const Vec2 bl{150, 350}, br{250, 350}, tr{250, 250}, tl{150, 250};
  struct Case {
    Image::Shape shape;
    Vec2 a, b, c;
  } cases[] = {
      {Image::Shape::TriangleBL, bl, br, tl},
      {Image::Shape::TriangleBR, br, tr, bl},
      {Image::Shape::TriangleTL, tl, bl, tr},
      {Image::Shape::TriangleTR, tr, tl, br},
  };
  for (const Case& c : cases) {
    out.Clear();
    Image* img = MakeImage(c.shape);
    ASSERT_TRUE(drawer.AppendImage(*img, m, 1.f, out));
    ASSERT_EQ(out.vertices().size(), 3u);
    ASSERT_EQ(out.indices().size(), 3u);
    EXPECT_EQ(Pos(out.vertices()[0]), c.a);
    EXPECT_EQ(Pos(out.vertices()[1]), c.b);
    EXPECT_EQ(Pos(out.vertices()[2]), c.c);
    for (const RenderVertex& v : out.vertices()) {
      EXPECT_EQ(Vec2(v.u, v.v), atlas.whiteUv());  // a plain shape samples the white block
      EXPECT_EQ(v.r, 10);
      EXPECT_EQ(v.a, 255);
    }
  }
}

TEST_F(DrawerTest, TriangleFillKeepsOnlyThePartLeftOfTheCut) {
  Image* img = MakeImage(Image::Shape::TriangleBL);
  img->fillAmount = 0.5f;
  ASSERT_TRUE(drawer.AppendImage(*img, m, 1.f, out));
  // The left half of the triangle bl-br-tl is a quadrilateral: two triangles.
  EXPECT_EQ(out.vertices().size(), 4u);
  EXPECT_EQ(out.triangleCount(), 2u);
  for (const RenderVertex& v : out.vertices()) EXPECT_LE(v.x, 200.f + 1e-3f);
  bool hasTopLeft = false, hasCutOnHypotenuse = false;
  for (const RenderVertex& v : out.vertices()) {
    hasTopLeft = hasTopLeft || Pos(v) == Vec2{150, 250};
    hasCutOnHypotenuse = hasCutOnHypotenuse || (std::abs(v.x - 200) < 1e-3f && std::abs(v.y - 300) < 1e-3f);
  }
  EXPECT_TRUE(hasTopLeft);
  EXPECT_TRUE(hasCutOnHypotenuse);

  out.Clear();
  img->fillAmount = 0;
  EXPECT_FALSE(drawer.AppendImage(*img, m, 1.f, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(DrawerTest, RotatedTriangleTurnsWithItsObject) {
  Image* img = MakeImage(Image::Shape::TriangleBL);
  const Affine2 turned = m * Affine2::FromTrs({0, 0}, 90, {1, 1});
  ASSERT_TRUE(drawer.AppendImage(*img, turned, 1.f, out));
  // Turned a quarter counter-clockwise, the right angle moves from bottom-left to bottom-right.
  EXPECT_NEAR(out.vertices()[0].x, 250, 1e-3);
  EXPECT_NEAR(out.vertices()[0].y, 350, 1e-3);
}

TEST_F(DrawerTest, RoundedRectIsFourCornerQuadsAndThreeBands) {
  Image* img = MakeImage(Image::Shape::RoundedRect);
  img->cornerRadius = 20;
  ASSERT_TRUE(drawer.AppendImage(*img, m, 1.f, out));
  EXPECT_EQ(out.triangleCount(), 14u);
  // Corners sample a circle level at least as wide as the corner's diameter on screen.
  const AtlasRect& level = atlas.FindSprite(kSpriteCircle)->LevelFor(40);
  EXPECT_GE(level.w, 40);
  const Vec2 tl = atlas.Uv(static_cast<float>(level.x), static_cast<float>(level.y));
  EXPECT_EQ(Vec2(out.vertices()[0].u, out.vertices()[0].v), tl);
  EXPECT_EQ(Pos(out.vertices()[0]), (Vec2{150, 250}));

  // A radius beyond half the short side is clamped; no radius at all is a plain quad.
  out.Clear();
  img->cornerRadius = 0;
  drawer.AppendImage(*img, m, 1.f, out);
  EXPECT_EQ(out.triangleCount(), 2u);
}

TEST_F(DrawerTest, AlphaOfColourAndGroupMultiply) {
  Image* img = MakeImage(Image::Shape::Rect, {255, 255, 255, 128});
  ASSERT_TRUE(drawer.AppendImage(*img, m, 0.5f, out));
  EXPECT_EQ(out.vertices()[0].a, 64);
  out.Clear();
  EXPECT_FALSE(drawer.AppendImage(*img, m, 0.f, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(DrawerTest, UnknownSpriteDrawsThePlainShapeAndLogsOnce) {
  Log::Clear();
  Image* img = MakeImage(Image::Shape::TriangleTR);
  img->sprite = "no_such_picture";
  ASSERT_TRUE(drawer.AppendImage(*img, m, 1.f, out));
  ASSERT_TRUE(drawer.AppendImage(*img, m, 1.f, out));
  EXPECT_EQ(out.triangleCount(), 2u);  // one triangle each time
  EXPECT_EQ(Log::Count("Render: no sprite named \"no_such_picture\", drawing the plain shape"), 1u);
}

TEST_F(DrawerTest, KnownSpriteIsOneQuadOfItsBestLevel) {
  Image* img = MakeImage(Image::Shape::Circle);
  img->sprite = "badge";
  ASSERT_TRUE(drawer.AppendImage(*img, m, 1.f, out));
  ASSERT_EQ(out.triangleCount(), 2u);
  const Sprite* s = atlas.FindSprite("badge");
  ASSERT_NE(s, nullptr);
  const AtlasRect& big = s->levels.back();  // 100 px on screen: the large level
  EXPECT_EQ(Vec2(out.vertices()[0].u, out.vertices()[0].v), atlas.Uv(static_cast<float>(big.x), static_cast<float>(big.y)));
}

TEST_F(DrawerTest, FrameFollowsHierarchyOrderAndSkipsInactive) {
  Scene& s = eng.scene();
  Object* cam = s.CreateObject("cam");
  cam->AddComponent<Camera>()->background = {1, 1, 1, 255};
  Object* canvas = CreateCanvas(s);
  auto add = [&](Object* parent, std::uint8_t tagColor) {
    Object* o = s.CreateObject("o", parent);
    auto* img = o->AddComponent<Image>();
    img->color = {tagColor, 0, 0, 255};
    return o;
  };
  Object* a = add(canvas, 10);
  add(a, 11);  // child of a: after a, before b
  Object* b = add(canvas, 20);
  Object* hidden = add(canvas, 30);
  add(hidden, 31);
  hidden->SetActive(false);
  Object* faded = add(b, 21);
  faded->alpha = 0.f;  // nothing of it (or below it) is drawn
  add(faded, 22);

  NullRenderer r({540, 960});
  r.Draw(s);
  std::vector<int> order;
  const auto& v = r.drawList().vertices();
  for (std::size_t i = 0; i < v.size(); i += 4) order.push_back(v[i].r);
  EXPECT_EQ(order, (std::vector<int>{1, 10, 11, 20}));  // background, then the tree
  EXPECT_EQ(r.stats().drawCalls, 1);
}

TEST_F(DrawerTest, TextIsCentredInItsBoxAndWrapsAtSpaces) {
  Object* o = eng.scene().CreateObject("t");
  auto* t = o->AddComponent<Text>();
  t->text = "88";
  t->fontSize = 20;
  t->size = {200, 40};
  const Affine2 id{1, 0, 0, -1, 500, 500};
  ASSERT_TRUE(drawer.AppendText(*t, id, 1.f, out));
  ASSERT_EQ(out.vertices().size(), 8u);
  float minX = 1e9f, maxX = -1e9f;
  for (const RenderVertex& v : out.vertices()) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
  }
  // Fixed glyphs: advance 12, box 10 wide from 1 right of the pen: the two advances (24) centred.
  EXPECT_NEAR(minX, 500 - 12 + 1, 1e-3);
  EXPECT_NEAR(maxX, 500 + 1 + 10, 1e-3);

  out.Clear();
  t->text = "aa bb cc";
  t->size = {40, 200};  // room for one word a line
  ASSERT_TRUE(drawer.AppendText(*t, id, 1.f, out));
  float minY = 1e9f, maxY = -1e9f;
  for (const RenderVertex& v : out.vertices()) {
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  EXPECT_EQ(out.vertices().size(), 6u * 4u);
  EXPECT_GT(maxY - minY, 2 * 24.f);  // three lines of 24 px line skip
}

// A shadow and an outline are copies of the glyphs drawn before them, moved by whole pixels in
// their own colours (faded with the text), so the glyphs stay on top and crisp.
TEST_F(DrawerTest, ShadowAndOutlineAreCopiesUnderTheGlyphs) {
  Object* o = eng.scene().CreateObject("t");
  auto* t = o->AddComponent<Text>();
  t->text = "8";
  t->fontSize = 20;
  t->size = {200, 40};
  t->color = {250, 250, 250, 255};
  const Affine2 id{1, 0, 0, -1, 500, 500};
  ASSERT_TRUE(drawer.AppendText(*t, id, 1.f, out));
  const RenderVertex plain = out.vertices()[0];

  out.Clear();
  t->shadowColor = {0, 0, 0, 100};
  t->shadowOffset = {0, -3.4f};  // local y up: 3 pixels down after the flip
  t->outlineWidth = 2;
  t->outlineColor = {200, 0, 0, 255};
  ASSERT_TRUE(drawer.AppendText(*t, id, 0.5f, out));
  const auto& v = out.vertices();
  ASSERT_EQ(v.size(), (8u + 1u + 1u) * 4u);  // eight outline copies, the shadow, the glyph
  for (std::size_t q = 0; q < 8; ++q) {
    EXPECT_EQ(v[q * 4].r, 200);
    EXPECT_EQ(v[q * 4].a, 128);
    EXPECT_EQ(v[q * 4].x, std::round(v[q * 4].x)) << "outline copy " << q << " off the pixel grid";
  }
  const RenderVertex shadow = v[32], glyph = v[36];
  EXPECT_EQ(shadow.r, 0);
  EXPECT_EQ(shadow.a, 50);
  EXPECT_FLOAT_EQ(shadow.y - glyph.y, 3.f);
  EXPECT_FLOAT_EQ(shadow.x, glyph.x);
  EXPECT_FLOAT_EQ(glyph.x, plain.x);
  EXPECT_FLOAT_EQ(glyph.y, plain.y);
  EXPECT_EQ(glyph.r, 250);
}

TEST_F(DrawerTest, FittedTextShrinksUntilItsInkLiesInItsShapeAndNeverGrows) {
  Object* o = eng.scene().CreateObject("t");
  auto* t = o->AddComponent<Text>();
  t->fontSize = 20;
  t->size = {60, 60};
  const Affine2 id{1, 0, 0, -1, 0, 0};  // local units are pixels, y flipped
  auto inkOf = [&](const std::string& s, Text::Fit fit) {
    t->text = s;
    t->fit = fit;
    out.Clear();
    EXPECT_TRUE(drawer.AppendText(*t, id, 1.f, out));
    Rect ink{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const RenderVertex& v : out.vertices()) {
      ink.min = {std::min(ink.min.x, v.x), std::min(ink.min.y, -v.y)};
      ink.max = {std::max(ink.max.x, v.x), std::max(ink.max.y, -v.y)};
    }
    return ink;
  };
  const Rect box = t->LocalRect();
  // Fixed glyphs at 20 px: 10 x 14 of ink a digit, 12 apart. One digit keeps its size, centred.
  const Rect one = inkOf("8", Text::Fit::Rect);
  EXPECT_FLOAT_EQ(one.height(), 14);
  EXPECT_NEAR(one.center().x, 0, 0.5f);
  for (Text::Fit fit :
       {Text::Fit::Rect, Text::Fit::TriangleBL, Text::Fit::TriangleBR, Text::Fit::TriangleTR, Text::Fit::TriangleTL}) {
    for (const char* digits : {"8", "888", "888888"}) {
      SCOPED_TRACE(std::string(digits) + " in fit shape " + std::to_string(static_cast<int>(fit)));
      const Rect ink = inkOf(digits, fit);
      EXPECT_TRUE(InkInside(fit, box, ink.center(), {ink.width(), ink.height()}));
      EXPECT_LE(ink.height(), 14);
    }
  }
  // A triangle's long number moves toward its right angle.
  const Rect corner = inkOf("888888", Text::Fit::TriangleTR);
  EXPECT_GT(corner.center().x, 0);
  EXPECT_GT(corner.center().y, 0);
}

TEST_F(DrawerTest, LineIsAQuadWithSoftEdgesAndItsGradient) {
  Object* o = eng.scene().CreateObject("line");
  auto* l = o->AddComponent<LineRenderer>();
  l->SetPosition(0, {0, 0, 0});
  l->SetPosition(1, {1, 0, 0});
  l->startWidth = l->endWidth = 0.1f;
  l->SetGradient({255, 0, 0, 255}, {0, 0, 255, 255});
  const Affine2 w2p{100, 0, 0, -100, 0, 0};  // 100 px per world unit
  ASSERT_TRUE(drawer.AppendLine(*l, w2p, 1.f, out));
  ASSERT_EQ(out.triangleCount(), 6u);  // a solid core and two soft edges
  const RenderVertex& core0 = out.vertices()[0];
  EXPECT_NEAR(std::abs(core0.y), 4.5f, 1e-3);  // 10 px wide: 4.5 solid each side, 1 px of edge
  EXPECT_EQ(core0.r, 255);
  EXPECT_EQ(out.vertices()[1].b, 255);
}

}  // namespace
}  // namespace engine
