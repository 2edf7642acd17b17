// What the board and the launcher tell the saved game as a game goes: a new row, a row gone, the
// board after a turn or a revival, the aim of a shot, the checkpoint, the erase after a lost game;
// and what they ask of it when a stored board is rebuilt. SaveData, above the board and the
// launcher, implements it and restores them; they reach it only through this port.
//
// A port rather than events: the rebuild asks questions (is a stored board waiting, what does it
// hold), and a call with no saved game behind it must stay a reported misuse.
#pragma once
#include <span>

#include "game/persistence/save_game_data.h"
#include "platform/core/math.h"

namespace engine {
class Object;
}

class SavedGame {
 public:
  /// The registered saved game (SaveData::instance), or null.
  static SavedGame* instance;

  /// true: the next new-row call generates a row; false: a stored board waits to be rebuilt.
  bool loadLevel = false;
  /// The live record, written to "Json" by Save().
  SaveGameData saveDataGame;
  /// The record read from "Json" when a game starts.
  SaveGameData LoadedData;

  virtual void SetDirection(engine::Vec2 aim) = 0;
  void SetDirection(float x, float y) { SetDirection(engine::Vec2{x, y}); }
  virtual void SetGridList(std::span<const int> typeList, std::span<engine::Object* const> bricks) = 0;
  virtual void SetLife(std::span<engine::Object* const> bricks, int i) = 0;
  virtual void UpdateGridState() = 0;
  /// The turn advance: the new rows from here on are saved with the board by UpdateGridState,
  /// one write for the turn's end instead of one per row.
  virtual void DeferRowSaves() = 0;
  virtual void DeleteItem() = 0;
  virtual void ResetLevel() = 0;
  virtual bool HasStoredGame() = 0;
  virtual void SaveCheckPoint() = 0;

 protected:
  ~SavedGame() = default;
};
