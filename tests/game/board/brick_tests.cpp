// Bricks on the real board: lives from the level, the colour steps toward the theme colour, hits
// by balls in flight, the break with its effect, and the board-cleared indicator.
#include <map>

#include "board_fixture.h"
#include "game/online/feedback.h"
#include "game/shooting/ball.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace board_test {
namespace {

using engine::Color32;

// Puts single bricks of a restored board into a known state and checks how they react. Most tests
// call the collision handler directly, so each hit costs one life without any physics, while one
// test shoots real balls to prove that flight leads to the same single hit. A game has to be
// started before a brick can be looked up. Lives, cell tags and the brick list change within the
// hit itself, but effects, animator states and the removal of a broken brick are checked only
// after a frame has run.
class BrickTest : public BoardTest {
 protected:
  // Row 0 is the oldest and lowest row. A cell that is missing or has no child gives null, but a
  // row past the end throws.
  Brick* BrickAt(int row, int cell) {
    engine::Object* c = Board().gridsInstances.at(static_cast<std::size_t>(row))->Cell(cell);
    return c && c->childCount() ? c->GetChild(0)->GetComponent<Brick>() : nullptr;
  }
  void Hit(Brick* b) { b->OnCollisionEnter(engine::Collision{&game->ball(0).gameObject()}); }
  static Color32 Rgb(const Brick* b) {
    Color32 c = b->thisImage->color;
    return {c.r, c.g, c.b, c.a};
  }
};

// The number of shades equals the life in every case, one for each life left down to the last. A
// longer list would go on hitting a brick that is already broken.
struct ColourCase {
  const char* name;
  Color32 theme;
  int life;
  std::vector<Color32> shown;  // at full life, then after each hit
};

TEST_F(BrickTest, EachHitStepsTheColourFromWhiteTowardTheTheme) {
  const std::vector<ColourCase> cases = {
      {"pure red", {255, 0, 0, 255}, 4, {{255, 255, 255, 255}, {255, 191, 191, 255}, {255, 127, 127, 255}, {255, 63, 63, 255}}},
      // A white theme would never show a step: the bricks fade toward mid grey instead.
      {"white",
       {255, 255, 255, 255},
       4,
       {{255, 255, 255, 255}, {223, 223, 223, 255}, {191, 191, 191, 255}, {159, 159, 159, 255}}},
      {"azure", {0, 128, 255, 255}, 3, {{255, 255, 255, 255}, {170, 212, 255, 255}, {85, 170, 255, 255}}},
  };
  StartWith({Row({0, E, E, E, E, E})});
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    ThemeConfiguration::Instance->actualColor = c.theme;
    Brick* b = BrickAt(0, 0);
    // The shade depends on the life left as a share of the starting life, so both are set before
    // the redraw. For azure with 3 lives, each hit moves a third of the way from white: red goes
    // 255, 170, 85, and green goes 255, 212, 170 with fractions cut off.
    b->life = b->inicialLife = c.life;
    b->GenerateLevelSaved();
    for (std::size_t k = 0; k < c.shown.size(); ++k) {
      EXPECT_EQ(Rgb(b), c.shown[k]) << "after " << k << " hits";
      EXPECT_EQ(b->LifeText()->text, std::to_string(c.life - static_cast<int>(k)));
      // No hit follows the last shade: it would take the final life and break the brick that the
      // next case uses again.
      if (k + 1 < c.shown.size()) Hit(b);
    }
  }
}

TEST_F(BrickTest, OnlyBallsHitAndARestoredOverLifeBrickShowsBlue) {
  StartWith({Row({0, 1, E, E, E, E})});
  Brick* b = BrickAt(0, 0);
  // More life than the brick began with, so there is no share between white and the theme to show.
  // One hit leaves 5 of 3, which is still over and still blue.
  b->life = 6;
  b->inicialLife = 3;
  b->GenerateLevelSaved();
  engine::Object* wall = game->scene().Find("WallLeft");
  ASSERT_NE(wall, nullptr);
  b->OnCollisionEnter(engine::Collision{wall});
  EXPECT_EQ(b->life, 6);
  Hit(b);
  EXPECT_EQ(b->life, 5);
  EXPECT_EQ(b->thisImage->color, (Color32{0, 0, 255, 255}));
}

// The text a hit writes to is remembered between hits; one taken off the brick, or destroyed,
// must not keep it from showing the life on the text it holds now.
TEST_F(BrickTest, AHitShowsTheLifeOnTheTextTheBrickHoldsNow) {
  StartWith({Row({0, 1, E, E, E, E})});
  Brick* b = BrickAt(0, 0);
  Brick* other = BrickAt(0, 1);
  b->life = b->inicialLife = 5;
  b->GenerateLevelSaved();
  Hit(b);
  engine::Text* old = b->LifeText();
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->text, "4");
  engine::Object& holder = old->gameObject();

  holder.SetParent(&other->gameObject());  // moved to another brick: no longer this one's
  Hit(b);
  EXPECT_EQ(old->text, "4");
  EXPECT_EQ(b->LifeText(), nullptr);

  holder.SetParent(&b->gameObject());
  game->scene().Destroy(old);
  auto* fresh = holder.AddComponent<engine::Text>();
  game->Frame();  // the destroy lands at the end of the frame
  Hit(b);
  EXPECT_EQ(b->LifeText(), fresh);
  EXPECT_EQ(fresh->text, "2");
}

TEST_F(BrickTest, NewBricksGetTheLevelAndOneInThreeGetsItDoubled) {
  StartWith({Row({0, E, E, E, E, E})});
  Brick* b = BrickAt(0, 0);
  for (int level : {1, 10}) {
    SCOPED_TRACE(level);
    Board().Level = level;
    std::map<int, int> seen;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
      b->GenerateLevel();
      ASSERT_EQ(b->life, b->inicialLife);
      ++seen[b->life];
    }
    // Checked before the lookups below, because indexing a map adds a missing key. Level 10 may
    // give only 10 or 20.
    ASSERT_EQ(seen.size(), 2u);
    const double doubled = static_cast<double>(seen[2 * level]) / draws;
    EXPECT_GT(seen[level], 0);
    // About 1000 of the 3000 draws should be doubled, with a standard deviation near 26. The
    // tolerance of 120 draws is over four times that, so chance alone very rarely fails it.
    EXPECT_NEAR(doubled, 1.0 / 3.0, 0.04);
  }
}

TEST_F(BrickTest, ABallInFlightHitsEachShapeOncePerBounce) {
  // A brick on the lowest of seven rows, hit square on by one full-speed ball: it bounces straight
  // back to the floor, so the turn is exactly one hit, and nothing passes through.
  struct Shot {
    int code, cell;
    float ballX;
    engine::Vec2 aim;
  };
  // At 45 degrees a ball moves sideways as far as it rises, so the slanted shots start that
  // distance to one side of the column. If the row is 4 units above the floor, the ball starts 4
  // units to the left and aims right, or the mirror image.
  const Shot shots[] = {
      {0, 3, layout::ColumnCenterX(3), {0, 1}},
      {1, 3, layout::ColumnCenterX(3), {0, 1}},
      {2, 3, layout::ColumnCenterX(3), {0, 1}},
      // The other two turn their long side down: hit it across, at 45 degrees.
      {3, 5, layout::ColumnCenterX(5) - (layout::RowSlotCenterY(6) - layout::kFloorY), {1, 1}},
      {4, 0, layout::ColumnCenterX(0) + (layout::RowSlotCenterY(6) - layout::kFloorY), {-1, 1}},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.code);
    Codes codes{E, E, E, E, E, E};
    codes[static_cast<std::size_t>(s.cell)] = s.code;
    std::vector<GridsState> rows{Row(codes, 100)};
    // Six newer rows push the tested one down to the lowest place, and their 500 lives keep them
    // on the board.
    for (int i = 0; i < 6; ++i) rows.push_back(Row({E, E, E, E, E, 0}, 500));
    StartWith(rows, 10, 1, s.ballX);
    ASSERT_TRUE(game->Shoot(s.aim));
    ASSERT_TRUE(game->RunUntilWaiting());
    Brick* b = BrickAt(0, s.cell);
    ASSERT_NE(b, nullptr);
    // A life of 100 would mean the ball missed or passed through, and 98 that one bounce counted
    // twice.
    EXPECT_EQ(b->life, 99);
    Restart();
  }
}

TEST_F(BrickTest, TheBreakEmptiesTheCellAndItsEffectLastsOneSecond) {
  StartWith({Row({0, 3, E, E, E, E}, 1), Solid()});
  ThemeConfiguration::Instance->actualColor = {255, 255, 255, 255};
  Brick* square = BrickAt(0, 0);
  Brick* triangle = BrickAt(0, 1);
  engine::Object* squareCell = square->gameObject().parent();
  const float triangleTurn = triangle->gameObject().rotation();
  EXPECT_FLOAT_EQ(triangleTurn, 180.f) << "code 3: the triangle turned twice";
  Hit(square);
  EXPECT_EQ(squareCell->tag, "Empty");
  EXPECT_TRUE(engine::Log::Contains("Die"));
  EXPECT_TRUE(engine::Log::Contains("Square"));
  Hit(triangle);
  EXPECT_TRUE(engine::Log::Contains("Triangle"));
  EXPECT_TRUE(engine::Log::Contains("Triangle 2"));
  game->Frame();
  engine::Object* fxSquare = GameManager::Instance->effectLayer->FindChild("BreakSquare");
  engine::Object* fxTriangle = GameManager::Instance->effectLayer->FindChild("BreakTriangle");
  ASSERT_NE(fxSquare, nullptr);
  ASSERT_NE(fxTriangle, nullptr);
  // The burst takes the colour the brick showed when it was hit: white here, not the grey the
  // bricks of a white theme fade to.
  EXPECT_EQ(fxSquare->FindChild("Ring")->GetComponent<engine::Image>()->color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(fxSquare->FindChild("Shard0")->GetComponent<engine::Image>()->color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(fxSquare->GetComponent<engine::Animator>()->currentState(), "Square");
  EXPECT_EQ(fxTriangle->GetChild(0)->GetComponent<engine::Animator>()->currentState(), "Triangle");
  EXPECT_FLOAT_EQ(fxTriangle->rotation(), triangleTurn);
  EXPECT_EQ(squareCell->childCount(), 0u);
  game->Seconds(0.9f);
  EXPECT_NE(GameManager::Instance->effectLayer->FindChild("BreakSquare"), nullptr);
  game->Seconds(0.2f);
  EXPECT_EQ(GameManager::Instance->effectLayer->FindChild("BreakSquare"), nullptr);
  EXPECT_EQ(GameManager::Instance->effectLayer->FindChild("BreakTriangle"), nullptr);
}

TEST_F(BrickTest, BreakingTheLastBrickShowsTheClearIndicatorAtOnce) {
  StartWith({Row({0, E, E, E, E, E}, 1), Row({0, E, E, E, E, E}, 1)});
  auto* clear = Feedback::Instance->feedBackClear->GetComponent<engine::Animator>();
  Hit(BrickAt(0, 0));
  // The indicator is read after a frame, as it is for the last brick below. Without it, this check
  // could pass just because the animator had not yet moved on.
  game->Frame();
  EXPECT_NE(clear->currentState(), "Clear_Feedback");
  Hit(BrickAt(1, 0));
  // The list is empty as soon as the hit returns, and no end of turn is run, so clearing the board
  // does not wait for the balls to settle.
  EXPECT_TRUE(game->gameManager().allBricks.empty());
  game->Frame();
  EXPECT_EQ(clear->currentState(), "Clear_Feedback");
}

}  // namespace
}  // namespace board_test
