// BoardTest: the real scene, headless, with a scripted ad SDK and a board chosen by the test
// (stored as a saved game and continued, as a player reopening the app would see it).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "app/services/services_scope.h"
#include "game/ads/ad_manager.h"
#include "game/ads/interstitial_video.h"
#include "game/ads/rewarded_video.h"
#include "game/board/brick.h"
#include "game/board/grids.h"
#include "game/board/high_score.h"
#include "game/board/level_generator.h"
#include "game/board/level_manager.h"
#include "game/board/lose_conditional.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/saved_game/save_data.h"
#include "game/scene/layout.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/ads/fake_ad_sdk.h"
#include "platform/services/cloud/fake_cloud.h"
#include "platform/services/game_services/fake_game_services.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

namespace board_test {

using Codes = std::array<int, 6>;
constexpr int E = kCellEmpty;
constexpr int NB = kCellNewBall;
constexpr int CN = kCellCoin;

/// A stored row; every brick gets `life`.
inline GridsState Row(Codes codes, int life = 50) {
  GridsState r;
  r.typeBrick = codes;
  for (int j = 0; j < 6; ++j)
    if (IsBrickCode(codes[j])) r.totalLifeBrick[j] = r.lifeBrick[j] = life;
  return r;
}
/// A row that never leaves: one square brick of high life.
inline GridsState Solid() { return Row({0, E, E, E, E, E}, 500); }
inline std::vector<GridsState> Solids(int n) { return std::vector<GridsState>(static_cast<std::size_t>(n), Solid()); }

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::ServicesSetup s;
    s.clearLog = true;
    s.adSdk = MakeSdk();
    // Signed out of the game services until a test signs in.
    auto services = std::make_unique<engine::FakeGameServices>();
    services->authenticateDefault = false;
    gameServices = services.get();
    s.gameServices = std::move(services);
    s.cloud = std::make_unique<engine::FakeCloud>();
    s.prefs = &prefs;
    services_ = std::make_unique<app::ServicesScope>(std::move(s));
  }
  /// The SDK the test's games run with: a scripted fake.
  virtual std::unique_ptr<engine::AdSdk> MakeSdk() {
    auto sdk = std::make_unique<engine::FakeAdSdk>();
    fake = sdk.get();
    return sdk;
  }
  void TearDown() override {
    game.reset();
    services_.reset();
  }

  /// Ends the game and empties the store, for tests that play several games in a row.
  void Restart() {
    game.reset();
    prefs.DeleteAll();
  }
  /// The menu, on the test's store.
  game_test::HeadlessGame& Launch(std::uint64_t seed = 7) {
    game = std::make_unique<game_test::HeadlessGame>(seed, &prefs);
    return *game;
  }
  /// A stored game holding `rows` (oldest first), continued from the menu.
  void StartWith(std::vector<GridsState> rows, int level = 10, int balls = 1, float ballX = 0) {
    StoreBoard(std::move(rows), level, balls, ballX);
    Launch();
    ASSERT_TRUE(game->EnterGame());
  }
  /// Stores a game holding `rows` for the next game start.
  void StoreBoard(std::vector<GridsState> rows, int level = 10, int balls = 1, float ballX = 0) {
    SaveGameData r;
    r.gridList = std::move(rows);
    r.ballPosition = {ballX, 0};
    r.ballsAmount = balls;
    r.level = level;
    PlayerSaves::SetString("Json", ToJsonText(r));
  }
  /// A new game from the menu.
  void StartNew(std::uint64_t seed = 7) {
    Launch(seed);
    ASSERT_TRUE(game->EnterGame());
  }

  /// The end of a turn, as the last ball to settle runs it.
  void EndTurn() {
    LevelManager::Instance->NextLevel();
    game->Frame();
  }
  /// A loss: a board of `rows` solid rows and the end of a turn.
  void LoseWith(int rows) {
    StartWith(Solids(rows));
    EndTurn();
    ASSERT_EQ(game->state(), GAMEOVER);
  }

  static LevelManager& Board() { return *LevelManager::Instance; }
  static LoseConditional& Lose() { return *Board().loseConditional; }
  static int Rows() { return static_cast<int>(Board().gridsInstances.size()); }
  engine::Object* Find(const std::string& path) { return game->refs().canvas->FindPath(path); }
  engine::Object* OfferPanel() { return Find("GameScreen/Overlay/BoardPanels/AdPanel"); }
  engine::Object* GameOverPanel() { return Find("GameScreen/Overlay/BoardPanels/GameOverScreen/Panel"); }
  bool OfferShown() { return OfferPanel()->activeInHierarchy(); }
  bool GameOverShown() { return GameOverPanel()->activeInHierarchy(); }
  std::string CountdownText() {
    return Find("GameScreen/Overlay/BoardPanels/AdPanel/Card/Timer/Count")->GetComponent<engine::Text>()->text;
  }
  static bool HasSavedGame() { return PlayerSaves::HasKey("Json"); }
  std::optional<SaveGameData> Stored() { return ParseSaveGameData(prefs.GetString("Json", "")); }

  engine::InMemoryPreferenceStore prefs;
  engine::FakeAdSdk* fake = nullptr;
  engine::FakeGameServices* gameServices = nullptr;
  std::unique_ptr<game_test::HeadlessGame> game;

 private:
  std::unique_ptr<app::ServicesScope> services_;
};

}  // namespace board_test
