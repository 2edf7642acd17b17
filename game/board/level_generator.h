// LevelGenerator: adds the new row at the top of the board (one extra-ball pickup, a coin on
// every fifth level, bricks drawn until a pass places one), or rebuilds the saved board, then
// slides the board down one row ("Grid to Down"). The one place that defines the cell codes:
// -1 empty, 0 square, 1..4 triangles, 6 extra ball, 7 coin.
#pragma once
#include <array>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Object;
struct Template;
}  // namespace engine

class LevelGenerator : public engine::Component {
 public:
  std::vector<const engine::Template*> ObstaclesPrefabs;  ///< brick cells by code 0..4 (at least 5)
  const engine::Template* NewBallPrefab = nullptr;        ///< extra-ball pickup cell (code 6)
  const engine::Template* EmptyPrefab = nullptr;          ///< empty cell (code -1)
  const engine::Template* CoinPrefab = nullptr;           ///< coin pickup cell (code 7)
  const engine::Template* GridPrefabs = nullptr;          ///< the row; carries Grids
  engine::Object* GridsParent = nullptr;  ///< the board; its first child shows at the top
  std::array<int, 6> NewLevel{};          ///< codes of the row being generated, reused

  /// One new row (SaveData.loadLevel true) or the saved board rebuilt (false), then "Grid to Down".
  void InstantiateNewLevel();

 private:
  const engine::Template* ListToInstiate(int index) const;
  void NewRow();
  void RebuildSaved();
  void DrawCells(int p, int q);
};
