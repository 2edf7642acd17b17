// Guarded writes on a disk that fills up part way through them: every write reports whether it
// landed, and one that did not leaves the old value with its tag, for this run and the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/prefs/prefs_tool.h"
#include "app/services/services_scope.h"
#include "game/board/level_manager.h"
#include "game/persistence/player_saves.h"
#include "game/saved_game/save_data.h"
#include "platform/core/log.h"
#include "platform/services/ads/fake_ad_sdk.h"
#include "platform/storage/open_preference_store.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/game/game_fixture.h"
#include "tests/platform/storage/full_disk_vfs.h"
#include "tests/platform/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::FullDisk;

const std::string kOld = "{\"old\":\"a level-5 game\"}";
// Larger than a page, so the value needs several pages where its tag needs one.
const std::string kNew = "{\"new\":\"" + std::string(20000, 'x') + "\"}";

std::size_t LinesWith(const std::string& text) {
  std::size_t n = 0;
  for (const auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos ? 1 : 0;
  return n;
}

std::size_t ErrorCount() {
  std::size_t n = 0;
  for (const auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Error ? 1 : 0;
  return n;
}

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FullDisk::Install();
    FullDisk::Unlimited();
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    engine::Log::SetEcho(true);
    FullDisk::Unlimited();
    PlayerSaves::UseStore(nullptr);
  }
  std::unique_ptr<engine::SqlitePreferenceStore> Open() {
    auto s = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
    EXPECT_TRUE(s);
    return s;
  }
  engine::testing::TempDir dir;
};

// Every budget from an empty disk to one with room for the whole write.
TEST_F(FullDiskTest, AWriteThatCannotCompleteLeavesTheOldValueAndItsTag) {
  int failed = 0;
  bool landed = false;
  for (long long budget = 0; !landed; budget += 512) {
    SCOPED_TRACE("room for " + std::to_string(budget) + " bytes");
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    auto store = Open();
    PlayerSaves::UseStore(store.get());
    ASSERT_TRUE(PlayerSaves::SetString("Json", kOld));
    ASSERT_TRUE(PlayerSaves::SetInt("Coins", 40));

    engine::Log::Clear();
    FullDisk::Limit(budget);
    landed = PlayerSaves::SetString("Json", kNew);
    const std::string expected = landed ? kNew : kOld;
    if (!landed) {
      ++failed;
      EXPECT_EQ(ErrorCount(), 1u) << "one line for the failed write";
      EXPECT_FALSE(PlayerSaves::SetInt("Coins", 41)) << "the disk is still full";
    }
    // This run reads what is there, verified, while the disk is still full.
    EXPECT_EQ(PlayerSaves::GetString("Json", ""), expected);
    EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 40);

    // The next start, with room again.
    FullDisk::Unlimited();
    PlayerSaves::UseStore(nullptr);
    store.reset();
    store = Open();
    PlayerSaves::UseStore(store.get());
    EXPECT_FALSE(store->HasKey(PlayerSaves::kPendingWriteKey));
    EXPECT_EQ(store->GetString("Json", ""), expected);
    EXPECT_TRUE(CriptPrefs::Matches("Json", expected)) << "the value keeps its tag";
    EXPECT_EQ(PlayerSaves::GetString("Json", ""), expected);
    EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 40);
    PlayerSaves::UseStore(nullptr);
  }
  EXPECT_GT(failed, 3) << "the budgets cut the write at several places";
}

// The disk fills up in the middle of a game: each refused save is one error line, the game plays
// on from memory, and the next start finds the last saved game whole.
TEST_F(FullDiskTest, AGameOnAFullDiskPlaysOnAndKeepsItsLastSave) {
  auto store = Open();
  std::string lastSaved;
  {
    game_test::HeadlessGame game(4, store.get());
    ASSERT_TRUE(game.EnterGame());
    lastSaved = store->GetString("Json", "");
    ASSERT_FALSE(lastSaved.empty());
    engine::Log::Clear();
    FullDisk::Limit(0);
    ASSERT_TRUE(game.Shoot({0.3f, 1}));
    ASSERT_TRUE(game.RunUntilWaiting(60));
    EXPECT_EQ(LevelManager::Instance->Level, 2) << "the turn went on";
    EXPECT_EQ(SaveData::instance->saveDataGame.level, 2) << "the record lives on in memory";
    // The aim and the turn's end with its new row were refused: one line (one report) for the key,
    // and one for each other key refused (the new best level).
    EXPECT_EQ(LinesWith("PlayerSaves: \"Json\" could not be saved"), 1u);
    EXPECT_EQ(LinesWith("could not be saved"), ErrorCount()) << "no other error line";
    game.Kill();
  }
  EXPECT_EQ(LinesWith("writes were refused in this run ("), 1u) << "the count, once the store is left";
  EXPECT_EQ(LinesWith("\"Json\" 2"), 1u);
  FullDisk::Unlimited();
  store.reset();
  store = Open();
  PlayerSaves::UseStore(store.get());
  EXPECT_EQ(PlayerSaves::GetString("Json", ""), lastSaved);
}

// A game lost while the disk is full: its record cannot be erased, so it stays in the store, yet
// it is never continued. The next start makes a new game whether the disk has room again or is
// still full; the erase lands as soon as the disk takes it, at the latest when the app closes.
TEST_F(FullDiskTest, AGameLostOnAFullDiskIsNeverContinued) {
  for (const bool roomAtTheNextStart : {true, false}) {
    SCOPED_TRACE(roomAtTheNextStart ? "room again at the next start" : "the disk still full at the next start");
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    auto store = Open();
    {
      // No rewarded video: the loss is final at once.
      app::ServicesSetup s;
      auto sdk = std::make_unique<engine::FakeAdSdk>();
      sdk->rewardedAvailable = false;
      s.adSdk = std::move(sdk);
      s.prefs = store.get();
      app::ServicesScope ads(std::move(s));
      SaveGameData eightRows;
      GridsState solid;
      solid.typeBrick = {0, kCellEmpty, kCellEmpty, kCellEmpty, kCellEmpty, kCellEmpty};
      solid.totalLifeBrick[0] = solid.lifeBrick[0] = 500;
      eightRows.gridList.assign(8, solid);
      eightRows.ballsAmount = 1;
      eightRows.level = 10;
      ASSERT_TRUE(PlayerSaves::SetString("Json", ToJsonText(eightRows)));

      game_test::HeadlessGame game(7, store.get());
      ASSERT_TRUE(game.EnterGame());
      ASSERT_EQ(LevelManager::Instance->Level, 10);
      engine::Log::Clear();
      FullDisk::Limit(0);
      LevelManager::Instance->NextLevel();  // the turn that loses
      ASSERT_EQ(game.state(), GAMEOVER);
      ASSERT_TRUE(game.RunUntil([&] { return game.scene().Find("BtnGameOverMenu") != nullptr; }, 5.f));
      game.Seconds(2.f);  // the erase is tried again while the screen is up
      EXPECT_TRUE(store->HasKey("Json")) << "the full disk refused the erase";
      EXPECT_EQ(LinesWith("the lost game could not be erased"), 1u) << "one line, however often it is tried";

      if (roomAtTheNextStart) FullDisk::Unlimited();
      ASSERT_TRUE(game.Click("BtnGameOverMenu"));
      ASSERT_TRUE(game.RunUntil([&] { return game.Settled(MENU); }, 10.f));
      ASSERT_TRUE(game.EnterGame());
      EXPECT_EQ(LevelManager::Instance->Level, 1) << "a new game, not the lost one";
      EXPECT_EQ(LevelManager::Instance->gridsInstances.size(), 1u);
      if (roomAtTheNextStart) {
        const auto stored = ParseSaveGameData(store->GetString("Json", ""));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->level, 1) << "the new game's record replaced the lost one";
      }
      // Back to the menu and in again, still on this run: still no lost game.
      ASSERT_TRUE(game.BackToMenu());
      ASSERT_TRUE(game.EnterGame());
      EXPECT_EQ(LevelManager::Instance->Level, 1);
      FullDisk::Unlimited();  // room before the app closes
      game.Quit();
    }
    // The next run of the app.
    PlayerSaves::UseStore(nullptr);
    store.reset();
    store = Open();
    PlayerSaves::UseStore(store.get());
    const std::string json = PlayerSaves::GetString("Json", "");
    if (roomAtTheNextStart) {
      const auto stored = ParseSaveGameData(json);
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->level, 1) << "only the new game can be continued";
    } else {
      EXPECT_EQ(json, "") << "the erase landed when the app closed";
    }
    PlayerSaves::UseStore(nullptr);
  }
}

// A disk already full at start: the game shows the stored coins and continues the saved game,
// plays on in memory, and the file holds exactly what it held.
TEST_F(FullDiskTest, AStartOnAFullDiskShowsTheStoredProgressAndWritesNothing) {
  SaveGameData saved;
  GridsState row;
  row.typeBrick = {0, kCellEmpty, kCellEmpty, kCellEmpty, kCellEmpty, 0};
  row.totalLifeBrick = {9, 0, 0, 0, 0, 9};
  row.lifeBrick = {4, 0, 0, 0, 0, 9};
  saved.gridList = {row};
  saved.ballsAmount = 6;
  saved.level = 6;
  {
    auto store = Open();
    PlayerSaves::UseStore(store.get());
    ASSERT_TRUE(PlayerSaves::SetInt("Coins", 40));
    ASSERT_TRUE(PlayerSaves::SetString("Json", ToJsonText(saved)));
    PlayerSaves::UseStore(nullptr);
  }
  const std::string before = engine::testing::ReadFile(dir / engine::SqlitePreferenceStore::kFileName);
  FullDisk::Limit(0);
  engine::Log::Clear();
  auto store = engine::OpenPreferenceStore(dir.path());
  {
    game_test::HeadlessGame game(4, store.get());
    EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 40);
    ASSERT_TRUE(game.EnterGame());
    EXPECT_EQ(LevelManager::Instance->Level, 6) << "the saved game is continued";
    ASSERT_TRUE(game.Shoot({0.3f, 1}));
    ASSERT_TRUE(game.RunUntilWaiting(60));
    EXPECT_EQ(LevelManager::Instance->Level, 7) << "and plays on";
    game.Quit();
  }
  EXPECT_EQ(LinesWith("changes made now will not be kept"), 1u);
  EXPECT_EQ(LinesWith("could not be saved"), 0u) << "nothing is tried on the file";
  store.reset();
  FullDisk::Unlimited();
  EXPECT_EQ(engine::testing::ReadFile(dir / engine::SqlitePreferenceStore::kFileName), before);
}

TEST_F(FullDiskTest, ToolSaysTheWriteFailedAndExitsNonZero) {
  const std::string d = dir.path().string();
  std::vector<std::string> words = {"prefs", "set", "Json", kOld, "--data-dir", d};
  auto run = [](std::vector<std::string> w, std::string& err) {
    std::vector<char*> argv;
    for (auto& s : w) argv.push_back(s.data());
    ::testing::internal::CaptureStderr();
    const int rc = RunPrefsTool(static_cast<int>(argv.size()), argv.data());
    err = ::testing::internal::GetCapturedStderr();
    return rc;
  };
  std::string err;
  ASSERT_EQ(run(words, err), 0) << err;

  // Every budget up to one the write fits in: the disk is found full at open (a write that
  // changes nothing is tried there) or it refuses the value itself; one line either way.
  words[3] = kNew;
  bool atOpen = false, atWrite = false;
  for (long long budget = 0;; budget += 1024) {
    SCOPED_TRACE("room for " + std::to_string(budget) + " bytes");
    FullDisk::Limit(budget);
    const int rc = run(words, err);
    FullDisk::Unlimited();
    if (rc == 0) break;
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const bool opened = err.find("cannot be written") != std::string::npos;
    EXPECT_TRUE(opened || err.find("\"Json\" could not be saved") != std::string::npos) << err;
    EXPECT_NE(err.find("nothing was changed"), std::string::npos) << err;
    (opened ? atOpen : atWrite) = true;
    auto store = Open();
    EXPECT_EQ(store->GetString("Json", ""), kOld);
  }
  EXPECT_TRUE(atOpen && atWrite) << "both places were reached";
  words[3] = kOld;
  ASSERT_EQ(run(words, err), 0) << err;

  auto store = Open();
  PlayerSaves::UseStore(store.get());
  EXPECT_EQ(store->GetString("Json", ""), kOld);
  EXPECT_TRUE(CriptPrefs::Matches("Json", kOld));
}

}  // namespace
