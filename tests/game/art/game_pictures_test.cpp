// The game's pictures in the atlas: every promised picture is there, pictures do not overlap,
// round pictures are clear in their corners (no dark box around a ball), tintable ones are white,
// and the authored scene asks for no picture the game does not draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/game_pictures.h"
#include "game/art/icon_art.h"
#include "game/art/sprite_names.h"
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
    EXPECT_TRUE(BuildAtlas(*a, game_art::GamePictures()));
    return a;
  }();
  return *atlas;
}

std::vector<std::string> PromisedNames() {
  std::vector<std::string> names = {"white", "circle",      "line", "crown", "coin", "chest", "ring", "glow",
                                    "spark", "pickup_ball", "q0",   "t_bl",  "t_br", "t_tl",  "t_tr", "triangle"};
  for (std::string_view icon : game_art::IconNames()) names.emplace_back(icon);
  for (int tier = 1; tier <= 4; ++tier)
    for (int kind = 0; kind < 8; ++kind)
      for (int skin = 0; skin <= 2; ++skin) names.push_back(sprites::Ball(tier, kind, skin));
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
  EXPECT_EQ(a.FindSprite("ball_5_0_1"), nullptr);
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
  std::vector<std::string> round = {"circle", "coin"};
  for (int tier = 1; tier <= 4; ++tier)
    for (int kind = 0; kind < 8; ++kind) round.push_back(sprites::Ball(tier, kind, 1 + (kind % 2)));
  for (const std::string& name : round)
    for (const AtlasRect& r : a.FindSprite(name)->levels) {
      EXPECT_EQ(alpha(r.x, r.y), 0) << name << " " << r.w;
      EXPECT_EQ(alpha(r.x + r.w - 1, r.y + r.h - 1), 0) << name << " " << r.w;
      EXPECT_EQ(alpha(r.x + r.w / 2, r.y + r.h / 2), 255) << name << " " << r.w;
    }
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
  ASSERT_TRUE(BuildAtlas(atlas, game_art::GamePictures(), /*paint=*/false));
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
