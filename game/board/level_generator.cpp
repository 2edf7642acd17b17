/*
 * Adds one row of cells to the board, or the whole saved board, per call to InstantiateNewLevel.
 * SavedGame.loadLevel picks the path, and RebuildSaved turns it on, so a saved board is rebuilt
 * once and later calls add rows. Both paths append the row to LevelManager.gridsInstances but make
 * it the first sibling, so the list runs bottom to top and the hierarchy top to bottom.
 */
#include "game/board/level_generator.h"

#include <string>

#include "game/board/board_rules.h"
#include "game/board/brick.h"
#include "game/board/grids.h"
#include "game/board/level_manager.h"
#include "game/persistence/saved_game.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/animator.h"

// The three named codes are matched before the brick list is indexed, so they never reach it. A
// negative code, one past the end and a null entry all fall through to the empty cell.
const engine::Template* LevelGenerator::ListToInstiate(int index) const {
  switch (index) {
    case kCellEmpty: return EmptyPrefab;
    case kCellNewBall: return NewBallPrefab;
    case kCellCoin: return CoinPrefab;
    default: break;
  }
  if (index >= 0 && static_cast<std::size_t>(index) < ObstaclesPrefabs.size() &&
      ObstaclesPrefabs[static_cast<std::size_t>(index)])
    return ObstaclesPrefabs[static_cast<std::size_t>(index)];
  // A code without a template (5, or anything a damaged record holds) shows as an empty cell.
  engine::Log::Error("LevelGenerator: no cell template for code " + std::to_string(index) + ", using the empty cell");
  return EmptyPrefab;
}

void LevelGenerator::InstantiateNewLevel() {
  if (!ENGINE_CHECK(GridPrefabs && GridsParent && EmptyPrefab, "LevelGenerator is missing its row, board or empty cell")) return;
  SavedGame* save = SavedGame::instance;
  if (!save || save->loadLevel) NewRow();
  else RebuildSaved();
  if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Grid to Down");
}

// Leaves cells p and q alone; a q of -1 matches no cell. With six cells and no coin, five are
// drawn, and a pass that leaves all five empty is simply run again.
void LevelGenerator::DrawCells(int p, int q) {
  // Passes until one places a brick: a row never holds pickups only.
  bool placed = false;
  while (!placed) {
    for (int i = 0; i < kRowCells; ++i) {
      if (i == p || i == q) continue;
      if (engine::Random::Range(0, 2) != 1) {
        NewLevel[static_cast<std::size_t>(i)] = kCellEmpty;
        continue;
      }
      NewLevel[static_cast<std::size_t>(i)] =
          engine::Random::Range(0, 2) == 1 ? kCellSquare : engine::Random::Range(kCellTriangleFirst, kCellTriangleLast + 1);
      placed = true;
    }
  }
}

void LevelGenerator::NewRow() {
  LevelManager* lm = LevelManager::Instance;
  const int level = lm ? lm->Level : 1;

  const int p = engine::Random::Range(0, kRowCells);
  engine::Object* row = scene().Instantiate(*GridPrefabs, GridsParent, GridsParent->position(), 0);
  Grids* grids = row->GetComponent<Grids>();
  if (lm && ENGINE_CHECK(grids != nullptr, "the row template carries no Grids")) lm->gridsInstances.push_back(grids);
  row->SetAsFirstSibling();

  int q = -1;
  if (level % board_rules::kCoinEveryLevels == 0) {
    // Redrawn until it differs from p, otherwise the extra ball written below would replace the
    // coin.
    do q = engine::Random::Range(0, kRowCells);
    while (q == p);
    NewLevel[static_cast<std::size_t>(q)] = kCellCoin;
  }
  NewLevel[static_cast<std::size_t>(p)] = kCellNewBall;
  DrawCells(p, q);

  std::array<engine::Object*, kRowCells> bricks{};
  for (int j = 0; j < kRowCells; ++j) {
    const engine::Template* t = ListToInstiate(NewLevel[static_cast<std::size_t>(j)]);
    engine::Object* cell = scene().Instantiate(*t, row, row->position(), 0);
    bricks[static_cast<std::size_t>(j)] = cell;
    // Pickup and empty cells have no Brick and are skipped. The life is set here, before the row
    // goes to the saved game below.
    if (auto* brick = cell->GetComponentInChildren<Brick>(true)) brick->GenerateLevel();
  }

  // The new row is already in gridsInstances, so the count includes it.
  if (lm && static_cast<int>(lm->gridsInstances.size()) <= board_rules::kMaxRecordedRows && SavedGame::instance)
    SavedGame::instance->SetGridList(NewLevel, bricks);
}

// The first record ends up lowest: three records leave the siblings as 2, 1, 0 and the list as 0,
// 1, 2. The caller has checked that SavedGame exists.
void LevelGenerator::RebuildSaved() {
  LevelManager* lm = LevelManager::Instance;
  SavedGame* save = SavedGame::instance;
  const auto& rows = save->LoadedData.gridList;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::Object* row = scene().Instantiate(*GridPrefabs, GridsParent, GridsParent->position(), 0);
    std::array<engine::Object*, kRowCells> bricks{};
    for (int j = 0; j < kRowCells; ++j) {
      const engine::Template* t = ListToInstiate(rows[i].typeBrick[static_cast<std::size_t>(j)]);
      bricks[static_cast<std::size_t>(j)] = scene().Instantiate(*t, row, row->position(), 0);
    }
    if (Grids* grids = row->GetComponent<Grids>(); lm && grids) lm->gridsInstances.push_back(grids);
    // Lives come from the record here; GenerateLevel would draw new ones.
    save->SetLife(bricks, static_cast<int>(i));
    row->SetAsFirstSibling();
  }
  save->saveDataGame = save->LoadedData;
  save->loadLevel = true;
}
