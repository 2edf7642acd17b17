// The store whose commits run on a writer thread: reads see every write at once, a held frame's
// writes are one commit, and a disk that refuses them keeps nothing torn and takes them later.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/write_behind_store.h"
#include "tests/platform/storage/full_disk_vfs.h"
#include "tests/platform/storage/temp_dir.h"

namespace {

using engine::PrefChange;
using engine::PrefEntry;
using engine::PrefKind;
using engine::WriteBehindStore;
using engine::testing::FullDisk;
using engine::testing::TempDir;
using namespace std::chrono_literals;

class WriteBehindStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FullDisk::Install();
    FullDisk::Unlimited();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    file = dir.path() / engine::SqlitePreferenceStore::kFileName;
    disk = engine::SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(disk);
  }
  void TearDown() override {
    FullDisk::Unlimited();
    engine::Log::SetEcho(true);
  }
  // The file as a fresh start finds it.
  std::unique_ptr<engine::SqlitePreferenceStore> Reopen() { return engine::SqlitePreferenceStore::Open(file); }
  std::size_t Errors() {
    std::size_t n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Error;
    return n;
  }
  TempDir dir;
  std::filesystem::path file;
  std::unique_ptr<engine::SqlitePreferenceStore> disk;
};

TEST_F(WriteBehindStoreTest, AHeldFrameIsOneCommitWithTheLastValueOfEachKeyInTheOrderOfTheLastChanges) {
  ASSERT_TRUE(disk->SetEntries({{"Coins", PrefKind::Int, "7"}, {"Json", PrefKind::String, "old"}, {"HashJson", PrefKind::String, "t0"}}));
  {
    WriteBehindStore store(*disk);
    EXPECT_EQ(store.GetString("Json", ""), "old") << "the file's values are read at the start";
    store.Hold();
    EXPECT_TRUE(store.SetString("Json", "a"));
    EXPECT_TRUE(store.SetEntries({{"Json", PrefKind::String, "b"}, {"HashJson", PrefKind::String, "tb"}}));
    EXPECT_TRUE(store.SetInt("Coins", 8));
    EXPECT_TRUE(store.DeleteKey("Coins"));
    EXPECT_EQ(store.GetString("Json", ""), "b") << "reads see the latest write before any commit";
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.SetEntries({{"Level", PrefKind::Int, "x"}})) << "a value not of its kind is refused at once";
    store.Release();
    ASSERT_TRUE(store.Flush(5s));
    EXPECT_EQ(store.counts().commits, 1);

    // Outside a hold every write goes over at once; a clear comes before the writes after it.
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.SetInt("Level", 3));
    ASSERT_TRUE(store.Flush(5s));
    EXPECT_EQ(store.List(), (std::vector<PrefEntry>{{"Level", PrefKind::Int, "3"}}));
  }
  auto again = Reopen();
  EXPECT_EQ(again->List(), (std::vector<PrefEntry>{{"Level", PrefKind::Int, "3"}}));
}

TEST_F(WriteBehindStoreTest, ClosingWritesWhatWasHandedOver) {
  {
    WriteBehindStore store(*disk);
    store.Hold();
    store.SetString("Json", "a turn's board");
    store.Release();
    store.Hold();
    store.SetString("Json", "the next frame's aim");  // still held: the close hands it over
  }
  EXPECT_EQ(Reopen()->GetString("Json", ""), "the next frame's aim");
}

// The disk refuses for a while: the game reads its values from memory, the file keeps the old
// value and its partner whole, one line says so, and everything lands once there is room.
TEST_F(WriteBehindStoreTest, ARefusedCommitIsKeptAndLandsWhenTheDiskHasRoom) {
  const std::string big(20000, 'x');
  ASSERT_TRUE(disk->SetEntries({{"Json", PrefKind::String, "old"}, {"HashJson", PrefKind::String, "t-old"}}));
  WriteBehindStore store(*disk);
  FullDisk::Limit(0);
  store.SetEntries({{"Json", PrefKind::String, big}, {"HashJson", PrefKind::String, "t-big"}});
  EXPECT_FALSE(store.Flush(5s));
  store.SetInt("Coins", 41);
  EXPECT_FALSE(store.Flush(5s));
  store.DeleteKey("Gone");
  EXPECT_FALSE(store.Flush(5s));
  EXPECT_EQ(Errors(), 1u) << "one line for a run of refusals";
  EXPECT_NE(store.LastError(), "");
  EXPECT_EQ(store.GetString("Json", ""), big);
  {
    auto seen = Reopen();
    EXPECT_EQ(seen->GetString("Json", ""), "old");
    EXPECT_EQ(seen->GetString("HashJson", ""), "t-old");
    EXPECT_FALSE(seen->HasKey("Coins"));
  }

  FullDisk::Unlimited();
  EXPECT_TRUE(store.Flush(5s));
  auto seen = Reopen();
  EXPECT_EQ(seen->GetString("Json", ""), big);
  EXPECT_EQ(seen->GetString("HashJson", ""), "t-big");
  EXPECT_EQ(seen->GetInt("Coins", 0), 41);

  // A new run of refusals gets its own line.
  FullDisk::Limit(0);
  store.SetInt("Coins", 42);
  EXPECT_FALSE(store.Flush(5s));
  EXPECT_EQ(Errors(), 2u);
  FullDisk::Unlimited();
}

// A batch with a clear and writes is one commit on the file: a disk that refuses part of it
// leaves every value as it was.
TEST_F(WriteBehindStoreTest, TheFilesApplyIsAllOrNothing) {
  ASSERT_TRUE(disk->SetEntries({{"A", PrefKind::Int, "1"}, {"B", PrefKind::String, "b"}}));
  const std::vector<PrefChange> batch = {{"C", PrefEntry{"C", PrefKind::String, std::string(20000, 'c')}}, {"B", std::nullopt}};
  bool landed = false;
  int refused = 0;
  for (long long budget = 0; !landed; budget += 1024) {
    FullDisk::Limit(budget);
    landed = disk->Apply(batch, true);
    FullDisk::Unlimited();
    const auto want = landed ? std::vector<PrefEntry>{{"C", PrefKind::String, std::string(20000, 'c')}}
                             : std::vector<PrefEntry>{{"A", PrefKind::Int, "1"}, {"B", PrefKind::String, "b"}};
    EXPECT_EQ(Reopen()->List(), want) << "room for " << budget << " bytes";
    refused += !landed;
  }
  EXPECT_GT(refused, 2);
}

}  // namespace
