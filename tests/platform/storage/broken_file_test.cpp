/*
 * Checks how a damaged file is moved out of the way under a name made from its own name and the
 * time. The time is passed in and the time zone is fixed to UTC, so the expected names are
 * constants. Each test works in its own temporary folder and compares the full list of entries,
 * which also catches a file left behind.
 */
#include "platform/storage/broken_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "tests/platform/storage/temp_dir.h"

namespace engine {
namespace {

using testing::Entries;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr std::time_t kWhen = 1700000000;  // 2023-11-14 22:13:20 UTC

class BrokenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new zone; TearDown does it again after restoring.
    tzset();
  }
  void TearDown() override {
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // Empty when TZ was not set, so that TearDown removes it instead of setting it to an empty text.
  std::optional<std::string> oldTz_;
  TempDir dir_;
};

TEST_F(BrokenFileTest, NameCarriesLocalDateAndTime) {
  EXPECT_EQ(BrokenFileName("/d/prefs.sqlite3", kWhen), "/d/prefs.sqlite3.broken-20231114-221320");
}

TEST_F(BrokenFileTest, TakenNamesGetACounterAndAreNeverOverwritten) {
  const auto file = dir_ / "prefs.sqlite3";
  const std::string stem = "prefs.sqlite3.broken-20231114-221320";
  WriteFile(dir_ / stem, "first");
  WriteFile(dir_ / (stem + "-1-wal"), "side file of the second");  // a side name alone also takes the name
  std::string error;
  // "third" finds the plain name taken and "-1" blocked by its side file, so it gets "-2";
  // "fourth" then gets "-3".
  for (const char* content : {"third", "fourth"}) {
    WriteFile(file, content);
    auto moved = MoveAside(file, kWhen, error);
    ASSERT_TRUE(moved) << error;
  }
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{stem, stem + "-1-wal", stem + "-2", stem + "-3"}));
  EXPECT_EQ(ReadFile(dir_ / stem), "first");
  EXPECT_EQ(ReadFile(dir_ / (stem + "-1-wal")), "side file of the second");
  EXPECT_EQ(ReadFile(dir_ / (stem + "-2")), "third");
  EXPECT_EQ(ReadFile(dir_ / (stem + "-3")), "fourth");
}

TEST_F(BrokenFileTest, SideFilesGoAlong) {
  const auto file = dir_ / "prefs.sqlite3";
  WriteFile(file, "db");
  WriteFile(dir_ / "prefs.sqlite3-wal", "wal");
  WriteFile(dir_ / "prefs.sqlite3-shm", "shm");
  std::string error;
  auto moved = MoveAside(file, kWhen, error);
  ASSERT_TRUE(moved) << error;
  const std::string stem = "prefs.sqlite3.broken-20231114-221320";
  // The side files keep their endings behind the new name, so they still belong to the moved
  // database.
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{stem, stem + "-shm", stem + "-wal"}));
  EXPECT_EQ(ReadFile(dir_ / (stem + "-wal")), "wal");
}

TEST_F(BrokenFileTest, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(MoveAside(dir_ / "absent", kWhen, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
