// Numbers on bricks, laid out with the real bold font: the widest number each brick shape can
// carry lies inside the brick's outline, three digits on a triangle clear of its slanted edge,
// and every number stays big enough to read.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "game/art/game_pictures.h"
#include "game/scene/ball_catalogue.h"
#include "game/scene/board/board_tuning.h"
#include "game/shared/cell_codes.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/atlas.h"
#include "platform/render/atlas_build.h"
#include "platform/render/font_lookup.h"
#include "platform/render/render_tuning.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/ttf_glyph_source.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Vec2;

// Window pixels per canvas unit in the 540 x 960 window.
constexpr float kPixelsPerUnit = 0.5f;

struct Ink {
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};  ///< in the brick's frame, canvas units
  float pixelHeight = 0;                    ///< upright, in window pixels
};

class BrickNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::string regular = engine::FindFontFile(engine::render_tuning::kDefaultFont, &error);
    const std::string bold = engine::FindFontFile(engine::render_tuning::kDefaultBoldFont, &error);
    ASSERT_FALSE(bold.empty()) << error;
    engine::BuildAtlas(atlas, game_art::GamePictures(scene::AuthoredCatalogue()), /*paint=*/false);
    glyphs = engine::TtfGlyphSource::Open(atlas, regular, bold, &error);
    ASSERT_TRUE(glyphs) << error;
    drawer = std::make_unique<engine::SceneDrawer>(atlas, glyphs.get());
  }

  // The ink of `number` on a fresh brick of `code`, in the brick's own frame (canvas units).
  Ink Draw(int code, const std::string& number) {
    engine::Scene& s = game.scene();
    engine::Object* cell = s.Instantiate(*s.FindTemplate(board_tuning::kBrickTemplates[code]), nullptr, {0, 0, 0}, 0);
    engine::Object* brick = cell->GetChild(0);
    auto* life = brick->GetComponentInChildren<engine::Text>(true);
    life->text = number;
    // Text frame to pixels: the window's scale with y down; pixels back to the brick's frame
    // undo that and apply the text object's own turn and place.
    const engine::Affine2 toPixels{kPixelsPerUnit, 0, 0, -kPixelsPerUnit, 0, 0};
    engine::DrawList out;
    EXPECT_TRUE(drawer->AppendText(*life, toPixels, 1.f, out));
    const engine::Object& t = life->gameObject();
    const float a = t.localRotation() * std::numbers::pi_v<float> / 180.f;
    Ink ink;
    float top = 1e9f, bottom = -1e9f;
    for (const engine::RenderVertex& v : out.vertices()) {
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
      const Vec2 p{v.x / kPixelsPerUnit, -v.y / kPixelsPerUnit};
      const Vec2 q{p.x * std::cos(a) - p.y * std::sin(a) + t.localPosition().x,
                   p.x * std::sin(a) + p.y * std::cos(a) + t.localPosition().y};
      ink.min = {std::min(ink.min.x, q.x), std::min(ink.min.y, q.y)};
      ink.max = {std::max(ink.max.x, q.x), std::max(ink.max.y, q.y)};
    }
    ink.pixelHeight = bottom - top;
    s.Destroy(cell);
    return ink;
  }

  game_test::HeadlessGame game;
  engine::Atlas atlas;
  std::unique_ptr<engine::TtfGlyphSource> glyphs;
  std::unique_ptr<engine::SceneDrawer> drawer;
};

// Inside the brick's outline (in its unturned frame: a square, or the right triangle with its
// right angle bottom left) with `margin` canvas units to spare on every edge.
bool InsideBrick(int code, const Ink& ink, float margin) {
  const float h = board_tuning::kBrickSize / 2;
  if (ink.min.x < -h + margin || ink.min.y < -h + margin) return false;
  if (code == kCellSquare) return ink.max.x <= h - margin && ink.max.y <= h - margin;
  // The hypotenuse is x + y = 0.
  return ink.max.x + ink.max.y <= -margin * std::numbers::sqrt2_v<float>;
}

TEST_F(BrickNumbers, WidestNumberOfEachShapeLiesInsideItsBrickAndStaysReadable) {
  // Ink height in window pixels at 540 x 960 below which a digit is hard to read.
  // Three digits on a triangle keep a clear gap to the slanted edge, not just a pixel.
  constexpr float kClear = board_tuning::kBrickSize * 0.04f;
  struct Case {
    int code;
    std::string number;
    float minPixels;
    float margin = board_tuning::kBrickSize * 0.02f;
  } cases[] = {
      {kCellSquare, "8", 20},
      {kCellSquare, "8888", 15},
      {kCellSquare, "888888", 10},
      {kCellSquare, "1200", 15},
      {1, "8", 16},
      {1, "88", 16},
      {1, "888", 14},
      {1, "600", 14, kClear},
      {2, "875", 14, kClear},
      {3, "600", 14, kClear},
      {4, "875", 14, kClear},
      {1, "1200", 11},
      {1, "8888", 11},
      {2, "8888", 11},
      {3, "8888", 11},
      {4, "8888", 11},
      {4, "888888", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("brick " + std::to_string(c.code) + " showing " + c.number);
    const Ink ink = Draw(c.code, c.number);
    // Two canvas units are one window pixel: the whole-pixel placement of glyphs may take it.
    EXPECT_TRUE(InsideBrick(c.code, ink, c.margin))
        << "ink " << ink.min.x << "," << ink.min.y << " to " << ink.max.x << "," << ink.max.y;
    EXPECT_GE(ink.pixelHeight, c.minPixels);
  }
}

}  // namespace
