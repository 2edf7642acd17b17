// SaveData: the game in progress kept under "Json". Records the board after every turn, the aim
// the moment a shot leaves (so a game closed mid-shot replays the same shot), reads the stored
// game when a game starts, rebuilds stored bricks' lives, erases the record when a game is lost,
// and sets the checkpoint level of the next new game.
#pragma once
#include <span>

#include "game/persistence/save_game_data.h"
#include "game/persistence/saved_game.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Object;
}

class SaveData : public engine::Component, public SavedGame {
 public:
  /// The latest SaveData created (every new one registers over the old one).
  static SaveData* instance;

  // saveDataGame, LoadedData and loadLevel are the port's (shared/saved_game.h).

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void LateUpdate() override;

  /// Reads "Json" (verified). A stored game goes to LoadedData; none gives loadLevel = true.
  /// A record that does not parse as a saved game, or holds what no game reaches (stored_bounds.h),
  /// is deleted with one error line naming "Json", and a new game starts (loadLevel = true).
  void Load();
  /// "Json" = the JSON text of saveDataGame (guarded write).
  void Save();
  /// saveDataGame and LoadedData become new records with an empty gridList.
  void StandardConfig();
  /// Leaving the game screen: loadLevel = false, then StandardConfig().
  void Home();
  /// After the final game over: deletes "Json" and its tag, then StandardConfig(). A store that
  /// refuses the delete gets one error line; the lost game is then never continued in this run
  /// (see HasStoredGame) and the delete is tried again at every game start, pause and quit until
  /// it lands or a new game's save replaces the record.
  void ResetLevel() override;
  /// Whether "Json" holds a game to continue (verified read): false while it holds a lost game
  /// the store refused to erase.
  bool HasStoredGame() override;
  /// At every launch in the game: saveDataGame.direction = aim, then Save().
  void SetDirection(engine::Vec2 aim) override;
  using SavedGame::SetDirection;
  /// Continuing a stored game: the stored launch point, with LevelManager's newBallsCount and
  /// Level set from the record and loadLevel = false; (0, 0) when loadLevel is true.
  engine::Vec2 SetBalls();
  /// A new row: its six cell codes and its six created cells. Appends the row, sets ballsAmount
  /// and level, then Save(); after DeferRowSaves the save waits for the turn's UpdateGridState
  /// (or, should none come, the first of HasStoredGame, Load, Home, a pause, the quit or the end
  /// of the frame).
  void SetGridList(std::span<const int> typeList, std::span<engine::Object* const> bricks) override;
  /// Rebuild of stored row `i` of LoadedData: the bricks among the six cells get their stored
  /// life and initial life, then GenerateLevelSaved().
  void SetLife(std::span<engine::Object* const> bricks, int i) override;
  /// Records the board, launch point, ball count and level (direction back to (0, 0)) and saves;
  /// when board and record differ in rows, the changes stay in memory and nothing is written.
  void UpdateGridState() override;
  void DeferRowSaves() override { deferRowSaves_ = true; }
  /// A row left the bottom of the board: drops the oldest stored row (saved by the next Save()).
  void DeleteItem() override;
  /// No live brick left on the board: "CheckPoint" = LevelManager's Level (guarded write).
  /// Board rows beyond the last stored row are not looked at.
  void SaveCheckPoint() override;

 private:
  // Deletes "Json"; false (with one error line for the first refusal) when the store refused.
  bool EraseLostGame();
  void SaveIfUnsaved();
  // "Json" still holds a lost game the store refused to delete.
  bool lostGameInStore_ = false;
  // saveDataGame holds a row that no Save() has written yet.
  bool recordUnsaved_ = false;
  // A turn advance is under way: its new rows wait for its UpdateGridState.
  bool deferRowSaves_ = false;
};
