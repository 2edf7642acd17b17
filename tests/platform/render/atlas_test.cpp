// The generated atlas: every promised picture is there, pictures do not overlap, round pictures
// are clear in their corners (no dark box around a ball), glyph boxes come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/atlas.h"
#include "platform/render/atlas_build.h"
#include "platform/render/glyph_source.h"
#include "platform/render/render_tuning.h"
#include "platform/render/sprite_art.h"

namespace engine {
namespace {

const Atlas& Painted() {
  static const Atlas* atlas = [] {
    auto* a = new Atlas();
    EXPECT_TRUE(BuildAtlas(*a));
    return a;
  }();
  return *atlas;
}

std::vector<std::string> PromisedNames() {
  std::vector<std::string> names = {"white", "circle", "line", "crown", "coin", "chest", "ring", "glow", "spark",
                                    "pickup_ball", "q0", "t_bl", "t_br", "t_tl", "t_tr", "triangle"};
  for (std::string_view icon : art::IconNames()) names.emplace_back(icon);
  for (int tier = 1; tier <= 4; ++tier)
    for (int kind = 0; kind < 8; ++kind)
      for (int skin = 0; skin <= 2; ++skin) names.push_back(BallSpriteName(tier, kind, skin));
  return names;
}

TEST(Atlas, HasEveryPromisedPictureWithLevelsSmallestFirst) {
  const Atlas& a = Painted();
  for (const char* icon : {"play", "store", "volume", "volume_off", "pause", "home", "close"})
    EXPECT_NE(a.FindSprite(icon), nullptr) << icon;
  for (const std::string& name : PromisedNames()) {
    const Sprite* s = a.FindSprite(name);
    ASSERT_NE(s, nullptr) << name;
    for (std::size_t i = 1; i < s->levels.size(); ++i) EXPECT_LT(s->levels[i - 1].w, s->levels[i].w) << name;
  }
  EXPECT_EQ(a.FindSprite("ball_5_0_1"), nullptr);
}

TEST(Atlas, PicturesDoNotOverlapAndStayAboveTheGlyphArea) {
  const Atlas& a = Painted();
  std::vector<AtlasRect> rects;
  for (const std::string& name : PromisedNames())
    for (const AtlasRect& r : a.FindSprite(name)->levels) rects.push_back(r);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_LE(rects[i].y + rects[i].h, render_tuning::kGlyphAreaTop);
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const AtlasRect &p = rects[i], &q = rects[j];
      const bool same = p.x == q.x && p.y == q.y;  // aliases share their rectangle
      const bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
      EXPECT_TRUE(same || apart) << i << " " << j;
    }
  }
}

TEST(Atlas, RoundPicturesAreClearInTheCornersAndSolidInTheMiddle) {
  const Atlas& a = Painted();
  auto alpha = [&](int x, int y) { return a.pixels()[(static_cast<std::size_t>(y) * a.size() + x) * 4 + 3]; };
  std::vector<std::string> round = {"circle", "coin"};
  for (int tier = 1; tier <= 4; ++tier)
    for (int kind = 0; kind < 8; ++kind) round.push_back(BallSpriteName(tier, kind, 1 + (kind % 2)));
  for (const std::string& name : round)
    for (const AtlasRect& r : a.FindSprite(name)->levels) {
      EXPECT_EQ(alpha(r.x, r.y), 0) << name << " " << r.w;
      EXPECT_EQ(alpha(r.x + r.w - 1, r.y + r.h - 1), 0) << name << " " << r.w;
      EXPECT_EQ(alpha(r.x + r.w / 2, r.y + r.h / 2), 255) << name << " " << r.w;
    }
}

TEST(Atlas, TintablePicturesAreWhiteEvenWhereTransparent) {
  // Linear filtering blends colour with the neighbouring texels; a white picture that is black
  // where it is clear would get a dark rim once tinted.
  const Atlas& a = Painted();
  for (const char* name : {"circle", "play", "crown", "coin"}) {
    const AtlasRect& r = a.FindSprite(name)->levels.front();
    const std::uint8_t* px = a.pixels() + (static_cast<std::size_t>(r.y) * a.size() + r.x) * 4;
    EXPECT_EQ(px[0], 255) << name;
    EXPECT_EQ(px[3], 0) << name;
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
