// The turn advance on a full board of nine rows, on the real scene: the walk of the bottom rows,
// the game-over test, the new row, the new balls and the two writes of the saved game.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/headless/game_session.h"
#include "game/board/grids.h"
#include "game/board/level_generator.h"
#include "game/board/level_manager.h"
#include "game/board/lose_conditional.h"
#include "game/flow/game_manager.h"
#include "game/saved_game/save_data.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace {

GridsState Row(std::array<int, 6> codes, int life) {
  GridsState r;
  r.typeBrick = codes;
  for (int j = 0; j < 6; ++j)
    if (IsBrickCode(codes[static_cast<std::size_t>(j)]))
      r.totalLifeBrick[static_cast<std::size_t>(j)] = r.lifeBrick[static_cast<std::size_t>(j)] = life;
  return r;
}

// A game on the board screen, waiting for an aim, with `rows` put back before every advance.
class Board {
 public:
  explicit Board(std::vector<GridsState> rows) : rows_(std::move(rows)) {
    engine::Log::SetEcho(false);
    game_.Frame();
    game_.RunUntil([&] { return !game_.refs().fade->activeSelf(); }, 20);
    game_.EnterGame();
  }

  void Reset() {
    LevelManager& lm = *LevelManager::Instance;
    for (Grids* g : lm.gridsInstances) game_.scene().Destroy(&g->gameObject());
    lm.gridsInstances.clear();
    lm.loseConditional->StopAllCoroutines();
    lm.loseConditional->NewGame();
    BallController& bc = game_.launcher();
    bc.StateBall = WAITING;
    while (bc.allBalls.size() > 1) {
      game_.scene().Destroy(&bc.allBalls.back()->gameObject());
      bc.allBalls.pop_back();
    }
    game_.Frame();
    SaveData& save = *SaveData::instance;
    save.LoadedData = SaveGameData{};
    save.LoadedData.gridList = rows_;
    save.LoadedData.level = 20;
    save.LoadedData.ballsAmount = 20;
    save.loadLevel = false;
    lm.levelGenerator->InstantiateNewLevel();
    lm.Level = 20;
    lm.newBallsCount = 3;
  }

 private:
  headless::GameSession game_{headless::SessionOptions{3, nullptr}};
  std::vector<GridsState> rows_;
};

void Run(benchmark::State& state, std::vector<GridsState> rows) {
  Board board(std::move(rows));
  for (auto _ : state) {
    state.PauseTiming();
    board.Reset();
    state.ResumeTiming();
    LevelManager::Instance->NextLevel();
  }
}

// The two lowest rows hold only pickups and leave (taking them): seven rows stay and play goes on.
void BM_NextLevel_NineRows_TwoLeave(benchmark::State& state) {
  std::vector<GridsState> rows{Row({6, -1, -1, 7, -1, -1}, 0), Row({-1, -1, 6, -1, -1, -1}, 0)};
  for (int i = 0; i < 7; ++i) rows.push_back(Row({0, 1, -1, 2, 0, 3}, 40));
  Run(state, rows);
}
BENCHMARK(BM_NextLevel_NineRows_TwoLeave)->Unit(benchmark::kMicrosecond);

// Every row holds live bricks: nothing leaves, the game is lost and the revival offer starts.
void BM_NextLevel_NineRows_Lost(benchmark::State& state) {
  std::vector<GridsState> rows;
  for (int i = 0; i < 9; ++i) rows.push_back(Row({0, 4, 0, -1, 2, 1}, 40));
  Run(state, rows);
}
BENCHMARK(BM_NextLevel_NineRows_Lost)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
