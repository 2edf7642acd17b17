// LevelGenerator: adds the new row at the top of the board (one extra-ball pickup, a coin on
// every fifth level, bricks drawn until a pass places one), or rebuilds the saved board, then
// slides the board down one row ("Grid to Down"). The cell codes are in cell_codes.h.
#pragma once
#include <array>
#include <vector>

#include "game/shared/cell_codes.h"
#include "platform/core/component.h"

namespace engine {
class Object;
struct Template;
}  // namespace engine

class LevelGenerator : public engine::Component {
 public:
  std::vector<const engine::Template*> ObstaclesPrefabs;  ///< brick cells by code (kBrickCodes of them)
  const engine::Template* NewBallPrefab = nullptr;        ///< extra-ball pickup cell (kCellNewBall)
  const engine::Template* EmptyPrefab = nullptr;          ///< empty cell (kCellEmpty)
  const engine::Template* CoinPrefab = nullptr;           ///< coin pickup cell (kCellCoin)
  const engine::Template* GridPrefabs = nullptr;          ///< the row; carries Grids
  engine::Object* GridsParent = nullptr;                  ///< the board; its first child shows at the top
  std::array<int, kRowCells> NewLevel{};                  ///< codes of the row being generated, reused

  /// One new row (SaveData.loadLevel true) or the saved board rebuilt (false), then "Grid to Down".
  void InstantiateNewLevel();

 private:
  const engine::Template* ListToInstiate(int index) const;
  void NewRow();
  void RebuildSaved();
  void DrawCells(int p, int q);
};
