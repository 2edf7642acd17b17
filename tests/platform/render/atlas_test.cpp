// The atlas: the builder paints the pictures it is handed at each of their levels, lays them out
// the same with or without painting, and glyph boxes come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/atlas.h"
#include "platform/render/atlas_build.h"
#include "platform/render/glyph_source.h"
#include "platform/render/picture.h"
#include "platform/render/render_tuning.h"

namespace engine {
namespace {

// A small list of the kind a game hands the builder: a round picture at three levels, a square
// one at one level, and a second name for the round one.
PictureList Fixture() {
  PictureList list;
  list.pictures.push_back({"disk", {8, 24, 40}, [](art::ArtCanvas& c) {
                             // Each level's red channel is its own size: the test can tell them apart.
                             const art::Rgba mark{static_cast<float>(c.size()) / 255.f, 1, 1, 1};
                             c.FillColor([](Vec2 p) { return art::Circle(p, {0, 0}, 1.f); }, mark);
                           }});
  list.pictures.push_back({"square", {16}, [](art::ArtCanvas& c) {
                             c.FillColor([](Vec2 p) { return art::Box(p, {0, 0}, {1, 1}); }, {1, 1, 1, 1});
                           }});
  list.aliases.push_back({"dot", "disk"});
  return list;
}

const Atlas& Painted() {
  static const Atlas* atlas = [] {
    auto* a = new Atlas();
    EXPECT_TRUE(BuildAtlas(*a, Fixture()));
    return a;
  }();
  return *atlas;
}

TEST(Atlas, HandedPicturesArePaintedAtEachLevelUnderTheirNames) {
  const Atlas& a = Painted();
  for (const char* name : {"white", "circle", "line", "disk", "square", "dot"}) EXPECT_NE(a.FindSprite(name), nullptr) << name;
  EXPECT_EQ(a.FindSprite("no_such_picture"), nullptr);
  const Sprite* disk = a.FindSprite("disk");
  ASSERT_EQ(disk->levels.size(), 3u);
  for (const AtlasRect& r : disk->levels) {
    EXPECT_EQ(r.w, r.h);
    const std::uint8_t* middle = a.pixels() + (static_cast<std::size_t>(r.y + r.h / 2) * a.size() + r.x + r.w / 2) * 4;
    EXPECT_EQ(middle[0], r.w) << "level " << r.w << " was painted on a canvas of its own size";
    EXPECT_EQ(middle[3], 255);
  }
  EXPECT_EQ(disk->levels[0].w, 8);
  EXPECT_EQ(disk->levels[2].w, 40);
  const Sprite* dot = a.FindSprite("dot");
  ASSERT_EQ(dot->levels.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(dot->levels[i].x, disk->levels[i].x);
}

TEST(Atlas, LayoutWithoutPaintingIsTheSame) {
  // The null renderer lays frames out from an unpainted atlas; its places must be the window's.
  Atlas unpainted(false);
  ASSERT_TRUE(BuildAtlas(unpainted, Fixture(), /*paint=*/false));
  for (const char* name : {"white", "circle", "line", "disk", "square", "dot"}) {
    const Sprite* p = Painted().FindSprite(name);
    const Sprite* u = unpainted.FindSprite(name);
    ASSERT_NE(u, nullptr) << name;
    ASSERT_EQ(p->levels.size(), u->levels.size()) << name;
    for (std::size_t i = 0; i < p->levels.size(); ++i) {
      EXPECT_EQ(p->levels[i].x, u->levels[i].x) << name;
      EXPECT_EQ(p->levels[i].y, u->levels[i].y) << name;
      EXPECT_EQ(p->levels[i].w, u->levels[i].w) << name;
    }
  }
}

TEST(Atlas, LevelForPicksTheSmallestLevelAtLeastAsWide) {
  const Sprite* s = Painted().FindSprite("circle");
  EXPECT_EQ(s->LevelFor(10).w, 16);
  EXPECT_EQ(s->LevelFor(33).w, 64);
  EXPECT_EQ(s->LevelFor(5000).w, 512);
}

TEST(Atlas, GlyphAreaFillsThenStartsAgain) {
  Atlas a(false);
  FixedGlyphSource glyphs(a);
  const int before = a.glyphResets();
  bool reset = false;
  // Big glyphs at ever new sizes fill the glyph area quickly.
  for (int i = 0; i < 4000 && !reset; ++i) {
    glyphs.GetGlyph(U'A' + static_cast<char32_t>(i % 26), 100 + i % 100, i % 2 == 0);
    reset = glyphs.TakeResetFlag();
  }
  EXPECT_TRUE(reset);
  EXPECT_EQ(a.glyphResets(), before + 1);
  const Glyph* g = glyphs.GetGlyph(U'Z', 120, false);
  ASSERT_NE(g, nullptr);
  EXPECT_GE(g->rect.y, render_tuning::kGlyphAreaTop);
}

}  // namespace
}  // namespace engine
