// The game's pictures in the atlas: every promised picture is there, pictures do not overlap,
// round pictures are clear in their corners (no dark box around a ball), tintable ones are white,
// and the authored scene asks for no picture the game does not draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/art/game_pictures.h"
#include "game/art/icon_art.h"
#include "game/art/sprite_names.h"
#include "game/scene/ball_catalogue.h"
#include "platform/render/atlas.h"
#include "platform/render/atlas_build.h"
#include "platform/render/render_tuning.h"
#include "platform/ui/image.h"
#include "tests/game/game_fixture.h"

namespace engine {
namespace {

const Atlas& Painted() {
  static const Atlas* atlas = [] {
    auto* a = new Atlas();
    EXPECT_TRUE(BuildAtlas(*a, game_art::GamePictures(scene::AuthoredCatalogue())));
    return a;
  }();
  return *atlas;
}

// Both skins of every kind of the ball catalogue.
std::vector<std::string> SkinNames() {
  std::vector<std::string> names;
  for (const auto& tier : scene::AuthoredCatalogue().tiers)
    for (const scene::BallKind& kind : tier)
      for (int skin = 1; skin <= 2; ++skin) names.push_back(scene::SkinSpriteName(kind, skin));
  return names;
}

std::vector<std::string> PromisedNames() {
  std::vector<std::string> names = {"white",       "circle", "line", "crown", "coin", "chest", "ring",     "glow",      "spark",
                                    "pickup_ball", "q0",     "t_bl", "t_br",  "t_tl", "t_tr",  "triangle", "lock_cover"};
  for (std::string_view icon : game_art::IconNames()) names.emplace_back(icon);
  for (const std::string& skin : SkinNames()) names.push_back(skin);
  return names;
}

TEST(GamePictures, HasEveryPromisedPictureWithLevelsSmallestFirst) {
  const Atlas& a = Painted();
  for (const char* icon : {"play", "store", "volume", "volume_off", "pause", "home", "close"})
    EXPECT_NE(a.FindSprite(icon), nullptr) << icon;
  for (const std::string& name : PromisedNames()) {
    const Sprite* s = a.FindSprite(name);
    ASSERT_NE(s, nullptr) << name;
    for (std::size_t i = 1; i < s->levels.size(); ++i) EXPECT_LT(s->levels[i - 1].w, s->levels[i].w) << name;
  }
  EXPECT_EQ(a.FindSprite(sprites::Ball("nobody", 1)), nullptr);
}

TEST(GamePictures, PicturesDoNotOverlapAndStayAboveTheGlyphArea) {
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

TEST(GamePictures, RoundPicturesAreClearInTheCornersAndSolidInTheMiddle) {
  const Atlas& a = Painted();
  auto alpha = [&](int x, int y) { return a.pixels()[(static_cast<std::size_t>(y) * a.size() + x) * 4 + 3]; };
  std::vector<std::string> round = {"circle", "coin", "lock_cover"};
  for (const std::string& skin : SkinNames()) round.push_back(skin);
  for (const std::string& name : round)
    for (const AtlasRect& r : a.FindSprite(name)->levels) {
      EXPECT_EQ(alpha(r.x, r.y), 0) << name << " " << r.w;
      EXPECT_EQ(alpha(r.x + r.w - 1, r.y + r.h - 1), 0) << name << " " << r.w;
      EXPECT_EQ(alpha(r.x + r.w / 2, r.y + r.h / 2), 255) << name << " " << r.w;
    }
}

// A player tells every skin from every other at a glance: at the size balls have in play, no two
// skins of the catalogue (a kind's two skins included) are close in colour, texel by texel.
TEST(GamePictures, EveryBallSkinLooksUnlikeEveryOther) {
  const Atlas& a = Painted();
  const std::vector<std::string> names = SkinNames();
  std::vector<std::vector<float>> looks;
  for (const std::string& name : names) {
    const AtlasRect& r = a.FindSprite(name)->levels.front();
    std::vector<float> px;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        for (int ch = 0; ch < 3; ++ch)
          px.push_back(a.pixels()[((static_cast<std::size_t>(r.y + y) * a.size()) + r.x + x) * 4 + ch] / 255.f);
    looks.push_back(std::move(px));
  }
  float closest = 1;
  std::string pair;
  for (std::size_t i = 0; i < looks.size(); ++i)
    for (std::size_t j = i + 1; j < looks.size(); ++j) {
      ASSERT_EQ(looks[i].size(), looks[j].size());
      float d = 0;
      for (std::size_t k = 0; k < looks[i].size(); ++k) d += std::abs(looks[i][k] - looks[j][k]);
      d /= static_cast<float>(looks[i].size());
      if (d < closest) {
        closest = d;
        pair = names[i] + " and " + names[j];
      }
    }
  // A kind's evolved ring alone changes about a tenth of the picture by half its range.
  EXPECT_GT(closest, 0.04f) << pair;
  std::printf("closest skins: %s, %.3f\n", pair.c_str(), closest);
}

TEST(GamePictures, TintablePicturesAreWhiteEvenWhereTransparent) {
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

TEST(GamePictures, TheSceneAsksOnlyForPicturesTheGameDraws) {
  // Menu, a game with its first rows and balls, and the store: every image with a sprite name.
  Atlas atlas(false);
  ASSERT_TRUE(BuildAtlas(atlas, game_art::GamePictures(scene::AuthoredCatalogue()), /*paint=*/false));
  game_test::HeadlessGame game;
  std::vector<std::string> asked;
  auto collect = [&] {
    for (const Image* img : game.scene().FindObjectsOfType<Image>())
      if (!img->sprite.empty()) asked.push_back(img->sprite);
  };
  collect();
  ASSERT_TRUE(game.EnterGame());
  game.Shoot({0.3f, 1});
  ASSERT_TRUE(game.RunUntilWaiting());
  collect();
  ASSERT_TRUE(game.BackToMenu());
  ASSERT_TRUE(game.EnterStore());
  collect();
  ASSERT_FALSE(asked.empty());
  for (const std::string& name : asked) EXPECT_NE(atlas.FindSprite(name), nullptr) << name;
}

}  // namespace
}  // namespace engine
