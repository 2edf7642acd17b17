// The board's effects are pictures only: a break's shards stay inside the playfield whatever
// edge the brick lay against, and the shake of several breaks moves the drawing offset, never the
// camera the aim and the pointer are read through.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "game/scene/board/board_shake.h"
#include "game/scene/board/board_tuning.h"
#include "game/scene/board/fly_to.h"
#include "game/scene/board/break_burst.h"
#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace board_test {
namespace {

using BoardJuice = BoardTest;
using scene::BoardShake;
using scene::BreakBurst;

// Bricks of one life in the corners of the top row and along the left wall: the first balls
// break them against the ceiling and the walls, where a shard flung outward would leave the field.
TEST_F(BoardJuice, BreakShardsNeverLeaveThePlayfield) {
  std::vector<GridsState> rows = {Row({0, E, E, E, E, 0}, 1), Row({1, E, E, E, E, 2}, 1), Row({0, E, E, E, E, 0}, 1)};
  StartWith(rows, 10, 6, layout::ColumnCenterX(0));
  const engine::Rect field = Find("GameScreen/Playfield")->GetComponent<engine::Image>()->WorldRect();
  ASSERT_TRUE(game->Shoot({0.02f, 1}));
  int burstFrames = 0;
  const float slack = 0.011f;  // a texel's rounding of world units (a canvas unit is 0.01)
  game->RunUntil(
      [&] {
        for (BreakBurst* burst : game->scene().FindObjectsOfType<BreakBurst>(false)) {
          ++burstFrames;
          for (engine::Image* shard : burst->shards) {
            const engine::Rect r = shard->WorldRect();
            EXPECT_GE(r.min.x, field.min.x - slack);
            EXPECT_LE(r.max.x, field.max.x + slack);
            EXPECT_GE(r.min.y, field.min.y - slack);
            EXPECT_LE(r.max.y, field.max.y + slack);
          }
        }
        return game->state() == WAITING && burstFrames > 0;
      },
      60.f);
  EXPECT_GT(burstFrames, 10) << "no break burst was drawn";
}

TEST_F(BoardJuice, SeveralBreaksAtOnceShakeTheDrawingOnly) {
  StartWith(Solids(2));
  BoardShake* shake = BoardShake::Instance;
  ASSERT_NE(shake, nullptr);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const engine::Vec3 place = cam->gameObject().position();

  // Two breaks are not several.
  shake->Break();
  shake->Break();
  game->Frame();
  EXPECT_FALSE(shake->shaking());
  EXPECT_EQ(cam->drawOffset.x, 0.f);
  EXPECT_EQ(cam->drawOffset.y, 0.f);

  // A third within the window shakes: the picture moves, the camera stays where it is.
  shake->Break();
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    game->Frame();
    moved = moved || cam->drawOffset.x != 0.f || cam->drawOffset.y != 0.f;
    EXPECT_EQ(cam->gameObject().position().x, place.x);
    EXPECT_EQ(cam->gameObject().position().y, place.y);
  }
  EXPECT_TRUE(moved);
  // And it settles back exactly.
  ASSERT_TRUE(game->RunUntil([&] { return !shake->shaking(); }, 2.f));
  EXPECT_EQ(cam->drawOffset.x, 0.f);
  EXPECT_EQ(cam->drawOffset.y, 0.f);
}

// A coin taken shows on the game screen's count at once and its "+1" flies there; the stored
// total stays what it was until the game adds its coins at the usual moments.
TEST_F(BoardJuice, ATakenCoinFliesToTheCountWhichShowsItBeforeItIsStored) {
  PlayerSaves::SetInt("Coins", 7);
  StartWith({Row({CN, CN, CN, CN, CN, CN}, 1)}, 10, 1, layout::ColumnCenterX(2));
  engine::Object* count = Find("GameScreen/CoinCount");
  ASSERT_NE(count, nullptr);
  const engine::Text* shown = count->FindChild("Text")->GetComponent<engine::Text>();
  game->Frame();
  EXPECT_EQ(shown->text, "7");
  ASSERT_TRUE(game->Shoot({0, 1}));
  ASSERT_TRUE(game->RunUntil([] { return CoinManager::Instance->coins > 0; }, 10.f));
  game->Frame();
  EXPECT_EQ(shown->text, std::to_string(7 + CoinManager::Instance->coins));
  EXPECT_EQ(PlayerSaves::GetInt("Coins"), 7);
  std::vector<scene::FlyTo*> flying = game->scene().FindObjectsOfType<scene::FlyTo>(false);
  ASSERT_FALSE(flying.empty());
  engine::Object& plus = flying.front()->gameObject();
  const engine::Vec3 target = count->FindChild("Icon")->position();
  auto distance = [&] {
    const engine::Vec3 p = plus.position();
    return std::hypot(p.x - target.x, p.y - target.y);
  };
  const float from = distance();
  game->Seconds(board_tuning::kPopLength * 0.9f);
  ASSERT_FALSE(plus.destroyed());
  EXPECT_LT(distance(), from * 0.4f) << "the +1 heads for the coin count";
}

}  // namespace
}  // namespace board_test
