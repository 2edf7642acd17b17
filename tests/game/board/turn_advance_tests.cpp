// The turn advance on the real board: finished rows leaving from the bottom (and only from the
// bottom), the bound of the removal loop, pickups taken at the bottom of a full board, the pickups
// as triggers balls fly through, and the balls taken in a turn joining the launcher.
#include "board_fixture.h"
#include "game/shooting/ball.h"
#include "platform/physics/collider2d.h"

namespace board_test {
namespace {

using TurnAdvanceTest = BoardTest;

const Codes kEmptyRow{E, E, E, E, E, E};

TEST_F(TurnAdvanceTest, EmptyRowsLeaveFromTheBottomUpToTheFirstLiveBrick) {
  StartWith({Row(kEmptyRow), Row({E, E, E, E, E, E}), Row({E, E, 0, E, E, E}), Row(kEmptyRow), Row(kEmptyRow)});
  EndTurn();
  // Two rows left; the live brick stopped the removal and the empty rows above it stay.
  EXPECT_EQ(Rows(), 3 + 1);
  EXPECT_EQ(Board().Level, 11);
  ASSERT_TRUE(Stored());
  ASSERT_EQ(Stored()->gridList.size(), 4u);
  EXPECT_EQ(Stored()->gridList[0].typeBrick, (Codes{E, E, 0, E, E, E}));
  EXPECT_EQ(game->state(), WAITING);
}

TEST_F(TurnAdvanceTest, ALiveBrickInTheLowestRowKeepsEveryRow) {
  StartWith({Row({E, E, E, E, E, 4}), Row(kEmptyRow), Row(kEmptyRow)});
  EndTurn();
  EXPECT_EQ(Rows(), 4);
}

TEST_F(TurnAdvanceTest, TheRemovalStopsAfterAThousandRows) {
  StartWith(std::vector<GridsState>(1001, Row(kEmptyRow)));
  ASSERT_EQ(Rows(), 1001);
  engine::Log::Clear();
  EndTurn();
  EXPECT_EQ(engine::Log::Count("Deu errado, limitFor < 0"), 1u);
  EXPECT_EQ(Rows(), 1 + 1);
  // The thousandth removal skips its stored-row removal: 999 stored rows went, and the new row
  // was recorded.
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->gridList.size(), 1001u - 999u + 1u);
}

struct PickupCase {
  const char* name;
  int rowsAbove;  // solid rows above the pickup row
  Codes bottom;
  int ballsAfter;  // launcher balls after the turn advance
  int coinsAfter;  // coins of the game after it
  bool bottomLeaves;
};

TEST_F(TurnAdvanceTest, TheBottomOfAFullBoardGivesUpItsFirstPickups) {
  const PickupCase cases[] = {
      {"8 rows, extra ball", 7, {NB, E, E, E, E, E}, 2, 0, true},
      {"8 rows, ball and coin", 7, {E, CN, E, NB, E, E}, 2, 1, true},
      // In hierarchy order: the first extra ball and the first coin only.
      {"8 rows, two of each", 7, {NB, CN, NB, CN, E, E}, 2, 1, true},
      {"7 rows, extra ball", 6, {NB, E, E, E, E, E}, 1, 0, false},
      {"7 rows, coin", 6, {E, E, E, E, E, CN}, 1, 0, false},
  };
  for (const PickupCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GridsState> rows{Row(c.bottom)};
    for (int i = 0; i < c.rowsAbove; ++i) rows.push_back(Solid());
    StartWith(rows);
    const int before = Rows();
    Grids* bottom = Board().gridsInstances.front();
    EndTurn();
    EXPECT_EQ(Rows(), before + (c.bottomLeaves ? 0 : 1));
    EXPECT_EQ(game->balls().size(), static_cast<std::size_t>(c.ballsAfter)) << "taken balls join in the same advance";
    EXPECT_EQ(CoinManager::Instance->coins, c.coinsAfter);
    EXPECT_EQ(Board().gridsInstances.front() == bottom, !c.bottomLeaves);
    EXPECT_EQ(game->state(), WAITING) << "pickups alone never lose the game";
    if (!c.bottomLeaves) {
      EXPECT_EQ(bottom->Cell(c.bottom[0] == NB ? 0 : 5)->tag, c.bottom[0] == NB ? "NewBall" : "Coin");
    }
    Restart();
  }
}

TEST_F(TurnAdvanceTest, BallsTakenInATurnJoinAtTheMainBall) {
  StartWith({Solid()}, 10, 1, 200);
  Board().newBallsCount = 3;
  EndTurn();
  ASSERT_EQ(game->balls().size(), 4u);
  const engine::Vec3 main = game->ball(0).gameObject().position();
  for (std::size_t i = 1; i < 4; ++i) {
    Ball& b = game->ball(i);
    EXPECT_EQ(b.gameObject().position(), main);
    EXPECT_FALSE(b.col->enabled());
    EXPECT_FALSE(b.AntiBug()->activeSelf());
  }
  EXPECT_EQ(Board().newBallsCount, 0);
  EXPECT_EQ(game->launcher().textBallCount->text, "4x");
}

TEST_F(TurnAdvanceTest, BallsFlyThroughPickupsAndTakeThem) {
  for (int code : {NB, CN}) {
    SCOPED_TRACE(code);
    Codes bottom = kEmptyRow;
    bottom[0] = 0;  // keeps the row on the board after the turn
    bottom[3] = code;
    StartWith({Row(bottom), Row({0, E, E, E, E, E}, 500)}, 10, 1, layout::ColumnCenterX(3));
    engine::Object* pickup = Board().gridsInstances.front()->Cell(3)->GetChild(0);
    const float pickupY = pickup->position().y;
    ASSERT_TRUE(game->Shoot({0, 1}));
    float highest = -1e9f;
    ASSERT_TRUE(game->RunUntil(
        [&] {
          highest = std::max(highest, game->ball(0).gameObject().position().y);
          return game->state() == WAITING;
        },
        60));
    EXPECT_GT(highest, pickupY + 2.f) << "the ball went on through the pickup";
    EXPECT_EQ(game->balls().size(), code == NB ? 2u : 1u);
    EXPECT_EQ(CoinManager::Instance->coins, code == CN ? 1 : 0);
    // The turn advance recorded the taken pickup as an empty cell (the row is now the second).
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->gridList[0].typeBrick[3], E);
    Restart();
  }
}

TEST_F(TurnAdvanceTest, DeveloperAidsSaveTheBoardAndClearTallBoards) {
  StartWith({Row({0, E, E, E, E, E}, 9), Solid()});
  Brick* b = Board().gridsInstances.front()->Cell(0)->GetChild(0)->GetComponent<Brick>();
  b->life = 4;
  {
    game_test::DevKeysOn keys;
    game->Key("V");
  }
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->gridList[0].lifeBrick[0], 4);

  // Developer mode: a board taller than six rows lets any row go, taking its first pickups.
  Restart();
  std::vector<GridsState> rows{Row({0, NB, NB, CN, E, E})};
  for (int i = 0; i < 6; ++i) rows.push_back(Solid());
  StartWith(rows);
  BallController::isDebug = true;
  engine::Log::Clear();
  const bool leaves = Board().gridsInstances.front()->TestToDestroy();
  const bool solidLeaves = Board().gridsInstances.back()->TestToDestroy();
  BallController::isDebug = false;
  EXPECT_TRUE(leaves);
  EXPECT_TRUE(solidLeaves);
  EXPECT_GT(engine::Log::Count("<Testes"), 0u);
  EXPECT_EQ(engine::Log::Count("Testes>"), 0u);
  EXPECT_EQ(Board().newBallsCount, 1);
  EXPECT_EQ(CoinManager::Instance->coins, 1);
}

}  // namespace
}  // namespace board_test
