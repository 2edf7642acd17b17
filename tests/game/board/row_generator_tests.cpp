// The row generator on the real board: the cell codes of new rows, the coin of every fifth level,
// the templates each code builds, the rows stacked from the top with the slide, the rebuild of a
// saved board and the tenth row that is shown but not recorded.
#include <algorithm>

#include "board_fixture.h"
#include "game/scene/board/board_tuning.h"
#include "platform/core/scene.h"

namespace board_test {
namespace {

// TemplateOf ties a cell code to the template name that the built cell must carry, so a test can
// compare a row's codes with its objects.
class RowGeneratorTest : public BoardTest {
 protected:
  // Codes other than E, NB and CN fall through to the default and index kBrickTemplates directly,
  // so pass only brick codes beyond those three.
  static const char* TemplateOf(int code) {
    switch (code) {
      case E: return board_tuning::kEmptyTemplate;
      case NB: return board_tuning::kNewBallTemplate;
      case CN: return board_tuning::kCoinTemplate;
      default: return board_tuning::kBrickTemplates[code];
    }
  }
  static engine::Object* GridsParent() { return Board().levelGenerator->GridsParent; }
};

// The codes are drawn anew on each call, so every level from 1 to 20 gets six draws, and the rules
// must hold for all 120 rows.
TEST_F(RowGeneratorTest, NewRowsHoldOneExtraBallABrickAndACoinOnEveryFifthLevel) {
  StartNew();
  LevelGenerator& gen = *Board().levelGenerator;
  for (int level = 1; level <= 20; ++level) {
    for (int draw = 0; draw < 6; ++draw) {
      SCOPED_TRACE(testing::Message() << "level " << level << " draw " << draw);
      // Setting Level by hand makes the next row belong to that level without playing the turns up
      // to it.
      Board().Level = level;
      gen.InstantiateNewLevel();
      Grids* row = Board().gridsInstances.back();
      ASSERT_EQ(GridsParent()->GetChild(0), &row->gameObject()) << "a new row shows at the top";
      const auto& codes = gen.NewLevel;
      const auto count = [&](auto pred) { return std::count_if(codes.begin(), codes.end(), pred); };
      EXPECT_EQ(count([](int c) { return c == NB; }), 1);
      EXPECT_EQ(count([](int c) { return c == CN; }), level % 5 == 0 ? 1 : 0);
      const auto bricks = count([](int c) { return c >= 0 && c <= 4; });
      EXPECT_GE(bricks, 1);
      // One of the six cells is the extra ball, which leaves five for bricks. On level 10 the coin
      // takes another, which leaves four.
      EXPECT_LE(bricks, level % 5 == 0 ? 4 : 5);
      EXPECT_EQ(count([](int c) { return c == 5 || c < -1 || c > 7; }), 0);
      ASSERT_EQ(row->gameObject().childCount(), 6u);
      for (int j = 0; j < 6; ++j) {
        engine::Object* cell = row->Cell(j);
        EXPECT_EQ(cell->name, TemplateOf(codes[static_cast<std::size_t>(j)]));
        if (Brick* b = cell->GetComponentInChildren<Brick>()) {
          // A brick starts with the level's life or twice that: at level 7 it has 7 or 14.
          EXPECT_TRUE(b->life == level || b->life == 2 * level) << b->life;
          EXPECT_EQ(&b->gameObject(), cell->GetChild(0)) << "the brick is the first child of its cell";
        }
      }
      // Keep the board small: the row leaves again (and its record with it).
      Board().gridsInstances.pop_back();
      // The list entry, the object and the saved record must go together. Otherwise the board
      // would reach ten rows, where a row is no longer recorded, and the pop below would drop
      // another row's record.
      game->scene().Destroy(&row->gameObject());
      SaveData::instance->saveDataGame.gridList.pop_back();
    }
    game->Frame();
  }
}

TEST_F(RowGeneratorTest, RowsStackFromTheTopAndTheBoardSlidesDownOneRow) {
  StartWith({Row({0, E, E, E, E, 1}), Row({E, 2, E, E, E, E})});
  // The resting height is read before the new row comes in, because the slide starts above it and
  // must end on it.
  const float rest = GridsParent()->localPosition().y;
  Board().levelGenerator->InstantiateNewLevel();
  auto* anim = Board().levelGenerator->GetComponent<engine::Animator>();
  EXPECT_EQ(anim->currentState(), "Grid to Down");
  game->Frame();
  // One frame into the slide the parent is still more than half a cell above its rest. A row that
  // appeared in place without sliding would fail here.
  EXPECT_GT(GridsParent()->localPosition().y, rest + board_tuning::kCellPitch * 0.5f);
  game->Seconds(0.5f);
  EXPECT_FLOAT_EQ(GridsParent()->localPosition().y, rest);
  // Newest on top: the board's rows, newest first, fill the slots from the top down.
  const auto& rows = Board().gridsInstances;
  const engine::Object* canvas = game->refs().canvas;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The list runs from oldest to newest while slots count from the top. With three rows, index 2
    // gets slot 0 and index 0 gets slot 2.
    const int slot = static_cast<int>(rows.size() - 1 - i);
    // The layout functions give canvas coordinates, so world positions are converted first. This
    // has to come after the slide, which would shift every row.
    const engine::Vec3 at = canvas->InverseTransformPoint(rows[i]->gameObject().position());
    EXPECT_NEAR(at.y, layout::RowSlotCenterY(slot), 0.01f) << "row " << i;
    for (int j = 0; j < 6; ++j)
      EXPECT_NEAR(canvas->InverseTransformPoint(rows[i]->Cell(j)->position()).x, layout::ColumnCenterX(j), 0.01f);
  }
}

// The three rows have different lives, so a row rebuilt in the wrong place or with a neighbour's
// life is noticed.
TEST_F(RowGeneratorTest, ASavedBoardIsRebuiltInItsOrderWithItsLives) {
  StartWith({Row({0, E, NB, E, E, E}, 3), Row({E, 1, E, CN, E, 4}, 8), Row({2, 3, E, E, E, E}, 12)});
  ASSERT_EQ(Rows(), 3) << "a rebuild adds no row";
  const Codes expected[3] = {{0, E, NB, E, E, E}, {E, 1, E, CN, E, 4}, {2, 3, E, E, E, E}};
  const int lives[3] = {3, 8, 12};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 6; ++j) {
      engine::Object* cell = Board().gridsInstances[static_cast<std::size_t>(i)]->Cell(j);
      const int code = expected[i][static_cast<std::size_t>(j)];
      EXPECT_EQ(cell->name, code == E    ? board_tuning::kEmptyTemplate
                            : code == NB ? board_tuning::kNewBallTemplate
                            : code == CN ? board_tuning::kCoinTemplate
                                         : board_tuning::kBrickTemplates[code]);
      // Empty cells and pickups hold no Brick and give null here, so lives are checked on brick
      // cells only.
      if (Brick* b = cell->GetComponentInChildren<Brick>()) {
        EXPECT_EQ(b->life, lives[i]);
        EXPECT_EQ(b->LifeText()->text, std::to_string(lives[i]));
      }
    }
  // The parent's children run opposite to the list: the last row in gridsInstances is the first
  // child.
  EXPECT_EQ(GridsParent()->GetChild(0), &Board().gridsInstances[2]->gameObject()) << "the newest row is on top";
}

// Nine rows fill the record. The next one joins the board as the tenth, while both the stored save
// and the one in memory stay at nine.
TEST_F(RowGeneratorTest, ATenthRowIsShownButNotRecorded) {
  StartWith(Solids(9));
  Board().levelGenerator->InstantiateNewLevel();
  EXPECT_EQ(Rows(), 10);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->gridList.size(), 9u);
  EXPECT_EQ(SaveData::instance->saveDataGame.gridList.size(), 9u);
}

}  // namespace
}  // namespace board_test
