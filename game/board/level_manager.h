// LevelManager: the board as a whole and the turn counter. At the end of every turn it removes
// the finished bottom rows, tests for game over, raises the level, spawns the next row, adds the
// balls taken during the turn and records the board in the saved game.
#pragma once
#include <vector>

#include "game/shared/board_state.h"
#include "platform/core/event.h"

namespace engine {
class Text;
}
class BallController;
class Grids;
class LevelGenerator;
class LoseConditional;

class LevelManager : public BoardState {
 public:
  /// The first instance made; a later one lives on unregistered.
  static LevelManager* Instance;

  LevelGenerator* levelGenerator = nullptr;    ///< found at creation
  LoseConditional* loseConditional = nullptr;  ///< found at creation
  BallController* ballController = nullptr;    ///< taken from GameManager at creation
  std::vector<Grids*> gridsInstances;          ///< the rows, oldest (lowest) first
  engine::Text* TxtScore = nullptr;            ///< shows Level
  int newBallsCount = 0;                       ///< extra balls taken, not yet in the launcher

  /// The turn advance, run when the last ball of the turn has landed.
  void NextLevel();
  /// Adds newBallsCount balls at the main ball's position and shows the new count.
  void NewBalls();
  /// A game starts at `level` with `extraBalls` balls still to be made.
  void StartAt(int level, int extraBalls);
  /// Destroys every ball of the launcher but the main one, then every row.
  void ClearBoard();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RemoveFinishedRows();
  engine::Subscriptions listens_;
};
