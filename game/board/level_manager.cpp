/*
 * Runs the turn advance whenever Ball::TurnEnded is raised, and keeps the list of rows that the
 * generator and the game over also work on. Rows leave gridsInstances at the front and join at the
 * back. Extra balls wait in newBallsCount until NewBalls makes them, at the end of a turn or
 * during a revival.
 */
#include "game/board/level_manager.h"

#include <algorithm>
#include <string>

#include "game/board/board_rules.h"
#include "game/board/grids.h"
#include "game/board/high_score.h"
#include "game/board/level_generator.h"
#include "game/board/lose_conditional.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/stored_bounds.h"
#include "game/shared/game_flow_state.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/text.h"

LevelManager* LevelManager::Instance = nullptr;

// The scene is built whole before creation callbacks run, and the game flow's come first.
void LevelManager::Awake() {
  // Only the registered instance listens; a second listener would advance the turn twice.
  if (engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst))
    listens_.Add(Ball::TurnEnded, [this] { NextLevel(); });
  BoardState::Instance = Instance;
  levelGenerator = scene().FindObjectOfType<LevelGenerator>();
  loseConditional = scene().FindObjectOfType<LoseConditional>();
  ballController = GameFlowState::Instance ? GameFlowState::Instance->ballController : nullptr;
  ENGINE_CHECK(levelGenerator && loseConditional && ballController,
               "LevelManager needs the row generator, the game over and the launcher");
}

void LevelManager::OnDestroy() {
  listens_.DropAll();
  engine::UnregisterInstance(Instance, this);
  // Copied after unregistering, so that BoardState follows whatever Instance now holds.
  BoardState::Instance = Instance;
}

void LevelManager::Update() {
  if (engine::Input::GetDevKeyDown(engine::Key::V) && SavedGame::instance) SavedGame::instance->UpdateGridState();
}

// Works upward from the lowest row and stops at the first one that must stay, so an empty row
// above a brick waits. The bound keeps the loop finite.
void LevelManager::RemoveFinishedRows() {
  int limitFor = board_rules::kRemovalBound;
  while (!gridsInstances.empty()) {
    Grids* lowest = gridsInstances.front();
    // More than a question: on a full board this call can also take pickups, which is why it runs
    // before NewBalls.
    if (!lowest->TestToDestroy()) break;
    // Taken off the list before it is destroyed, so the list never points at a destroyed row.
    gridsInstances.erase(gridsInstances.begin());
    scene().Destroy(&lowest->gameObject());
    if (--limitFor <= 0) {
      engine::Log::Error("Deu errado, limitFor < 0");
      break;
    }
    if (ENGINE_CHECK(SavedGame::instance != nullptr, "rows removed without the saved game")) SavedGame::instance->DeleteItem();
  }
}

void LevelManager::NextLevel() {
  SavedGame* save = SavedGame::instance;
  HighScore* hs = HighScore::instance;
  if (!ENGINE_CHECK(save && hs && levelGenerator && loseConditional, "NextLevel without the saved game or the board")) return;
  // Must precede the game-over test: eight rows with the lowest one empty become seven, and the
  // game goes on.
  RemoveFinishedRows();
  // The result is not used, so the advance continues after a loss too: a losing board of eight
  // rows still gets its ninth.
  loseConditional->TestLose();
  // Stops at the highest level a saved game may hold, so every record it writes can be continued.
  Level = std::min(Level + 1, stored_bounds::kMaxLevel);
  if (TxtScore) TxtScore->text = std::to_string(Level);
  if (save->HasStoredGame()) save->SaveCheckPoint();
  hs->SetHighScore(Level);
  // Must come before the generator runs, since NewRow hands its row to the saved game;
  // UpdateGridState follows once row and balls are in place.
  save->DeferRowSaves();
  levelGenerator->InstantiateNewLevel();
  NewBalls();
  save->UpdateGridState();
}

// Makes no balls itself: the count replaces any pending one and waits for the next NewBalls.
void LevelManager::StartAt(int level, int extraBalls) {
  Level = level;
  if (TxtScore) TxtScore->text = std::to_string(level);
  newBallsCount = extraBalls;
}

// The row loop deletes no saved records; AntiSave resets the saved game separately after this
// call.
void LevelManager::ClearBoard() {
  if (ENGINE_CHECK(ballController != nullptr, "ClearBoard without a launcher")) ballController->DestroyExtraBalls();
  while (!gridsInstances.empty()) {
    Grids* g = gridsInstances.front();
    gridsInstances.erase(gridsInstances.begin());
    if (g) scene().Destroy(&g->gameObject());
  }
}

void LevelManager::NewBalls() {
  BallController* bc = ballController;
  if (!ENGINE_CHECK(bc && !bc->allBalls.empty(), "NewBalls without a launcher or a main ball")) return;
  const engine::Vec3 at = bc->allBalls.front()->gameObject().position();
  engine::Object* spawner = GameFlowState::Instance ? GameFlowState::Instance->Spawner : nullptr;
  if (newBallsCount > 0 && ENGINE_CHECK(bc->ballGamingPrefab != nullptr, "NewBalls without a ball template")) {
    for (int i = 0; i < newBallsCount; ++i) {
      engine::Object* obj = scene().Instantiate(*bc->ballGamingPrefab, spawner, at, 0);
      // New balls all start on the main ball's spot; with colliders off they cannot hit it or each
      // other there.
      if (auto* col = obj->GetComponent<engine::Collider2D>()) col->SetEnabled(false);
      if (engine::Object* antiBug = obj->FindChild("AntiBug")) antiBug->SetActive(false);
      if (Ball* ball = obj->GetComponent<Ball>()) bc->allBalls.push_back(ball);
    }
  }
  // Makes a repeated call harmless: with 3 pending, the first call adds 3 balls and the next adds
  // none, as when a revival is applied twice.
  newBallsCount = 0;
  bc->TextBallPosition();
}
