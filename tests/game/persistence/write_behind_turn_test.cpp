// A game whose store commits on a writer thread, on a real file: the release's frame commits the
// aim as soon as it ends, and a turn's end, new row and all, is one more commit.
#include <gtest/gtest.h>

#include <memory>

#include "app/headless/game_session.h"
#include "game/persistence/save_game_data.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/platform/storage/counting_store.h"
#include "tests/platform/storage/temp_dir.h"

namespace {

using engine::testing::CountingStore;

TEST(WriteBehindTurnTest, TheAimLandsAfterTheReleaseAndTheTurnsEndIsOneCommit) {
  engine::Log::SetEcho(false);
  engine::testing::TempDir dir;
  const auto file = dir.path() / engine::SqlitePreferenceStore::kFileName;
  auto disk = engine::SqlitePreferenceStore::Open(file);
  ASSERT_TRUE(disk);
  CountingStore counted(*disk);
  auto onFile = [&] { return ParseSaveGameData(engine::SqlitePreferenceStore::Open(file)->GetString("Json", "")); };
  {
    headless::SessionOptions so;
    so.seed = 4;
    so.prefs = &counted;
    so.writeBehind = true;
    headless::GameSession g(so);
    g.Frame();
    ASSERT_TRUE(g.EnterGame());
    ASSERT_TRUE(g.FlushPreferences());
    const auto start = onFile();
    ASSERT_TRUE(start) << "the first row is on the file";
    const long long before = counted.commits();

    ASSERT_TRUE(g.Shoot({0.3f, 1}));  // ends with the release's frame
    ASSERT_TRUE(g.FlushPreferences());
    const auto aimed = onFile();
    ASSERT_TRUE(aimed);
    EXPECT_EQ(aimed->direction, g.launcher().Aim);
    EXPECT_EQ(aimed->gridList, start->gridList);
    EXPECT_EQ(counted.commits(), before + 1);

    ASSERT_TRUE(g.RunUntilWaiting(60));
    ASSERT_TRUE(g.FlushPreferences());
    const auto ended = onFile();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->direction, (engine::Vec2{0, 0}));
    EXPECT_EQ(ended->level, 2);
    EXPECT_EQ(ended->gridList.size(), start->gridList.size() + 1) << "the new row is in the turn's commit";
    EXPECT_EQ(counted.commits(), before + 2) << "the board, the new row and the high score together";
  }
  engine::Log::SetEcho(true);
}

}  // namespace
