#include "game/saved_game/save_data.h"

#include <algorithm>
#include "game/board/brick.h"
#include "game/board/grids.h"
#include "game/board/level_manager.h"
#include "game/persistence/player_saves.h"
#include "game/shooting/ball_controller.h"

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/single_instance.h"
#include "platform/storage/preference_store.h"

SaveData* SaveData::instance = nullptr;

namespace {

// A cell's children that are still there: a brick broken or a pickup taken in this frame is
// already gone for the record, though the engine frees it only at the end of the frame.
std::size_t LiveChildren(const engine::Object* cell) {
  if (!cell) return 0;
  std::size_t n = 0;
  for (const auto& ch : cell->children())
    if (!ch->destroyed()) ++n;
  return n;
}

engine::Object* FirstLiveChild(const engine::Object* cell) {
  if (!cell) return nullptr;
  for (const auto& ch : cell->children())
    if (!ch->destroyed()) return ch.get();
  return nullptr;
}

engine::Object* Cell(Grids* row, int j) {
  if (!row) return nullptr;
  engine::Object& obj = row->gameObject();
  if (static_cast<std::size_t>(j) >= obj.childCount()) return nullptr;
  return obj.GetChild(static_cast<std::size_t>(j));
}

BallController* Launcher() {
  LevelManager* lm = LevelManager::Instance;
  return lm ? lm->ballController : nullptr;
}

}  // namespace

SavedGame* SavedGame::instance = nullptr;

// The port always names the registered saved game.
void SaveData::Awake() {
  engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest);
  SavedGame::instance = instance;
}

void SaveData::OnDestroy() {
  engine::UnregisterInstance(instance, this);
  SavedGame::instance = instance;
}

// The app may not come back from the background: the last chance for the erase to land before a
// later start reads the lost game as one to continue.
void SaveData::OnApplicationPause(bool) {
  SaveIfUnsaved();
  if (lostGameInStore_) EraseLostGame();
}
void SaveData::OnApplicationQuit() {
  SaveIfUnsaved();
  if (lostGameInStore_) EraseLostGame();
}

// A turn's row that no UpdateGridState saved is written at the end of the frame.
void SaveData::LateUpdate() {
  SaveIfUnsaved();
  deferRowSaves_ = false;
}

void SaveData::SaveIfUnsaved() {
  if (recordUnsaved_) Save();
}

bool SaveData::HasStoredGame() {
  SaveIfUnsaved();
  return !lostGameInStore_ && !PlayerSaves::GetString("Json", "").empty();
}

void SaveData::Load() {
  SaveIfUnsaved();
  // A lost game is never read back as one to continue, whether or not the erase lands now.
  if (lostGameInStore_ && !EraseLostGame()) {
    loadLevel = true;
    return;
  }
  const std::string text = PlayerSaves::GetString("Json", "");
  if (text.empty()) {
    loadLevel = true;
    return;
  }
  std::string why;
  if (auto record = ParseSaveGameData(text, &why); record && WithinStoredBounds(*record, &why)) {
    LoadedData = std::move(*record);
    return;
  }
  // Nothing sound can be rebuilt from it. Deleting it makes every later read of "Json" in this
  // game start see no stored game, and the new game's first save writes a fresh one.
  engine::Log::Error("SaveData: \"Json\" holds no saved game (" + why + "); a new game starts");
  PlayerSaves::DeleteKey("Json");
  LoadedData = SaveGameData{};
  loadLevel = true;
}

void SaveData::Save() {
  recordUnsaved_ = deferRowSaves_ = false;
  // Only a new game saves after a loss: its record replaces the lost one.
  if (PlayerSaves::SetString("Json", ToJsonText(saveDataGame))) lostGameInStore_ = false;
}

void SaveData::StandardConfig() {
  saveDataGame = SaveGameData{};
  LoadedData = SaveGameData{};
}

void SaveData::Home() {
  SaveIfUnsaved();
  loadLevel = false;
  StandardConfig();
}

void SaveData::ResetLevel() {
  recordUnsaved_ = deferRowSaves_ = false;  // the erase takes the place of the row's save
  EraseLostGame();
  StandardConfig();
}

bool SaveData::EraseLostGame() {
  if (PlayerSaves::DeleteKey("Json")) {
    lostGameInStore_ = false;
    return true;
  }
  if (!lostGameInStore_)
    engine::Log::Error("SaveData: the lost game could not be erased from \"Json\" (" + PlayerSaves::Store().LastError() +
                       "); it will not be continued, and the erase is tried again");
  lostGameInStore_ = true;
  return false;
}

void SaveData::SetDirection(engine::Vec2 aim) {
  saveDataGame.direction = aim;
  Save();
}

engine::Vec2 SaveData::SetBalls() {
  if (loadLevel) return {0, 0};
  if (LevelManager* lm = LevelManager::Instance) {
    lm->newBallsCount = LoadedData.ballsAmount - 1;
    lm->Level = LoadedData.level;
  }
  loadLevel = false;
  return LoadedData.ballPosition;
}

void SaveData::SetGridList(std::span<const int> typeList, std::span<engine::Object* const> bricks) {
  if (!ENGINE_CHECK(typeList.size() == kRowCells && bricks.size() == kRowCells,
                    "SaveData::SetGridList needs six codes and six cells"))
    return;
  GridsState row;
  for (int i = 0; i < kRowCells; ++i) {
    row.typeBrick[i] = typeList[i];
    if (!IsBrickCode(typeList[i])) continue;
    Brick* brick = bricks[i] ? bricks[i]->GetComponentInChildren<Brick>(true) : nullptr;
    if (!ENGINE_CHECK(brick != nullptr, "SaveData::SetGridList: brick cell without a Brick")) continue;
    row.totalLifeBrick[i] = row.lifeBrick[i] = brick->life;
  }
  saveDataGame.gridList.push_back(row);
  LevelManager* lm = LevelManager::Instance;
  BallController* launcher = Launcher();
  saveDataGame.ballsAmount = static_cast<int>(launcher ? launcher->allBalls.size() : 0) + (lm ? lm->newBallsCount : 0);
  if (lm) saveDataGame.level = lm->Level;
  if (deferRowSaves_) recordUnsaved_ = true;
  else Save();
}

void SaveData::SetLife(std::span<engine::Object* const> bricks, int i) {
  if (!ENGINE_CHECK(i >= 0 && static_cast<std::size_t>(i) < LoadedData.gridList.size(),
                    "SaveData::SetLife: no stored row of that index"))
    return;
  if (!ENGINE_CHECK(bricks.size() == kRowCells, "SaveData::SetLife needs six cells")) return;
  const GridsState& row = LoadedData.gridList[static_cast<std::size_t>(i)];
  for (int j = 0; j < kRowCells; ++j) {
    if (!IsBrickCode(row.typeBrick[j])) continue;
    Brick* brick = bricks[j] ? bricks[j]->GetComponentInChildren<Brick>(true) : nullptr;
    if (!ENGINE_CHECK(brick != nullptr, "SaveData::SetLife: brick cell without a Brick")) continue;
    brick->life = row.lifeBrick[j];
    brick->inicialLife = row.totalLifeBrick[j];
    brick->GenerateLevelSaved();
  }
}

void SaveData::UpdateGridState() {
  LevelManager* lm = LevelManager::Instance;
  BallController* launcher = Launcher();
  if (!ENGINE_CHECK(lm != nullptr && launcher != nullptr, "SaveData::UpdateGridState without a board")) return;
  saveDataGame.level = lm->Level;
  saveDataGame.ballPosition = launcher->startPos;
  saveDataGame.ballsAmount = static_cast<int>(launcher->allBalls.size());
  saveDataGame.direction = {0, 0};

  const auto& board = lm->gridsInstances;
  if (board.size() != saveDataGame.gridList.size()) {
    SaveIfUnsaved();
    return;
  }
  // The newest row was recorded by SetGridList in this same turn advance; no ball touched it.
  for (std::size_t r = 0; r + 1 < board.size(); ++r) {
    GridsState& row = saveDataGame.gridList[r];
    for (int j = 0; j < kRowCells; ++j) {
      engine::Object* cell = Cell(board[r], j);
      const bool empty = LiveChildren(cell) == 0;
      if (IsBrickCode(row.typeBrick[j])) {
        if (empty) {
          row.lifeBrick[j] = 0;
          row.typeBrick[j] = kCellEmpty;
        } else if (Brick* brick = FirstLiveChild(cell)->GetComponent<Brick>()) {
          row.lifeBrick[j] = brick->life;
        }
      } else if (empty) {
        row.lifeBrick[j] = 0;
        row.typeBrick[j] = kCellEmpty;
      }
    }
  }
  Save();
}

void SaveData::DeleteItem() {
  if (!saveDataGame.gridList.empty()) saveDataGame.gridList.erase(saveDataGame.gridList.begin());
}

void SaveData::SaveCheckPoint() {
  LevelManager* lm = LevelManager::Instance;
  if (!ENGINE_CHECK(lm != nullptr, "SaveData::SaveCheckPoint without a board")) return;
  const auto& board = lm->gridsInstances;
  const std::size_t rows = std::min(board.size(), saveDataGame.gridList.size());
  int live = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    const GridsState& row = saveDataGame.gridList[r];
    for (int j = 0; j < kRowCells; ++j) {
      const int code = row.typeBrick[j];
      if (code == kCellNewBall || code == kCellCoin) continue;
      if (LiveChildren(Cell(board[r], j)) > 0) ++live;
    }
  }
  if (live != 0) return;
  engine::Log::Info("PlayerSaves.SetInt(CheckPoint, LevelManager.Instance.Level);");
  PlayerSaves::SetInt("CheckPoint", lm->Level);
}
