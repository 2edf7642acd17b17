// The preference tool on a real store file: guarded writes, reads that show no tag, deletes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/prefs/prefs_tool.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/platform/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the preference tool in-process on a store file in a temporary folder and checks its exit
// code, its two output streams and what the file holds afterwards. Tests call Tool, which builds
// the argument array, captures stdout and stderr and returns them in a ToolRun; some then open the
// same file directly to see keys the tool will not show. The folder is the only state carried from
// one call to the next. The codes expected are 0 for done, 1 for a missing key, a missing folder
// on a read or a refused write, and 2 for a wrong command line.
struct ToolRun {
  int rc;
  std::string out, err;
};

class PrefsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("brickshot-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run but does not create the folder; the missing-folder test
    // relies on it being absent.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs "prefs WORDS... --data-dir DIR" (the data folder last unless the words place it).
  ToolRun Tool(std::vector<std::string> words, bool addDir = true) {
    // The list is taken by value, so these inserts never reach the caller; "prefs" fills the
    // argv[0] place.
    words.insert(words.begin(), "prefs");
    if (addDir) {
      words.push_back("--data-dir");
      words.push_back(dir.string());
    }
    std::vector<char*> argv;
    // The pointers lead into the strings' own buffers, so this must come after the last push_back:
    // a reallocation of the list could leave them dangling.
    for (auto& w : words) argv.push_back(w.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int rc = RunPrefsTool(static_cast<int>(argv.size()), argv.data());
    // Fetching the text also ends each capture, which has to happen before the next call can start
    // a new one.
    ToolRun r{rc, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return r;
  }

  fs::path dir;
};

TEST_F(PrefsToolTest, SetWritesAGuardedValueOfTheTablesKind) {
  ASSERT_EQ(Tool({"set", "Coins", "150"}).rc, 0);
  ASSERT_EQ(Tool({"set", "Json", "{\"gridList\":[]}"}).rc, 0);
  ToolRun r = Tool({"get", "Coins"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "150\n");

  // The tags can only be checked in the file itself, because the tool refuses to read Hash keys.
  auto store = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
  ASSERT_TRUE(store);
  // The value came in as the text "150" but is stored as an int; its tag is still computed over
  // the decimal text.
  EXPECT_EQ(store->KindOf("Coins"), engine::PrefKind::Int);
  EXPECT_EQ(store->GetString("HashCoins", ""), CriptPrefs::TagOf("Coins", "150"));
  EXPECT_EQ(store->GetString("HashJson", ""), CriptPrefs::TagOf("Json", "{\"gridList\":[]}"));
  EXPECT_FALSE(store->HasKey(PlayerSaves::kPendingWriteKey));
}

TEST_F(PrefsToolTest, ListShowsValuesAndWhetherTheyVerifyButNeverATag) {
  Tool({"set", "Coins", "150"});
  Tool({"set", "Chests", "2"});
  Tool({"set", "NeedUpload", "1"});
  {
    auto store = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
    // A direct write leaves HashChests as it was, so the tag made for 2 now stands beside 99. The
    // inner scope closes this store before the tool runs again.
    store->SetInt("Chests", 99);  // edited outside the game
  }
  ToolRun r = Tool({"list"});
  EXPECT_EQ(r.rc, 0);
  // Rows come out in key order, not in the order they were set, and the Hash keys get no rows of
  // their own.
  EXPECT_EQ(r.out, "Chests\tint\t99\taltered\nCoins\tint\t150\tok\nNeedUpload\tint\t1\tunguarded\n");
  EXPECT_EQ(r.out.find("Hash"), std::string::npos);
  EXPECT_EQ(r.out.find(CriptPrefs::TagOf("Coins", "150")), std::string::npos);

  r = Tool({"get", "Chests"});
  EXPECT_EQ(r.out, "99\n") << "the tool only looks; the game resets";
  EXPECT_NE(r.err.find("does not match"), std::string::npos);
  // A second read still gives 99, so the first one did not reset the mismatched value.
  EXPECT_EQ(Tool({"get", "Chests"}).out, "99\n");

  r = Tool({"get", "HashCoins"});
  EXPECT_EQ(r.rc, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(Tool({"set", "HashCoins", "0"}).rc, 2);
}

TEST_F(PrefsToolTest, DeleteRemovesValueAndTag) {
  Tool({"set", "HighScore", "31"});
  EXPECT_EQ(Tool({"delete", "HighScore"}).rc, 0);
  EXPECT_EQ(Tool({"get", "HighScore"}).rc, 1);
  auto store = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
  // The tool's exit code speaks only for the value; a tag left behind would show up only here.
  EXPECT_FALSE(store->HasKey("HighScore"));
  EXPECT_FALSE(store->HasKey("HashHighScore"));
}

TEST_F(PrefsToolTest, DataDirAnywhereAndBadLinesRefused) {
  const std::string d = dir.string();
  // The three writes store 7, 8 and 9, so the 9 read afterwards proves that the last form, with
  // the equals sign, also took effect.
  EXPECT_EQ(Tool({"--data-dir", d, "set", "Coins", "7"}, false).rc, 0);
  EXPECT_EQ(Tool({"set", "--data-dir", d, "Coins", "8"}, false).rc, 0);
  EXPECT_EQ(Tool({"set", "Coins", "--data-dir=" + d, "9"}, false).out, "");
  EXPECT_EQ(Tool({"get", "Coins", "--data-dir", d}, false).out, "9\n");
  // The bare "--" ends the options, so "--x" is stored as a value instead of being refused as an
  // unknown option.
  EXPECT_EQ(Tool({"--data-dir", d, "set", "--", "JsonInventory", "--x"}, false).rc, 0);
  EXPECT_EQ(Tool({"get", "JsonInventory"}).out, "--x\n");

  const std::vector<std::vector<std::string>> usage = {{},       {"list", "extra"},    {"get"}, {"set", "Coins"}, {"delete"},
                                                       {"frob"}, {"list", "--verbose"}};
  // Tool still adds the data folder, so the empty entry tests a line that has options but no
  // command.
  for (const auto& w : usage) EXPECT_EQ(Tool(w).rc, 2) << (w.empty() ? "" : w[0]);
  EXPECT_EQ(Tool({"list", "--data-dir"}, false).rc, 2);

  // Operands that can never work are a wrong command line; a key with nothing under it is not.
  const struct {
    std::vector<std::string> words;
    // 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0, so it must be refused, not
    // wrapped. NoSuchKey gives 2 on a set but 1 on a get.
    int rc;
  } operands[] = {{{"set", "Coins", "abc"}, 2},  {{"set", "Coins", "12x"}, 2}, {{"set", "Coins", "4294967296"}, 2},
                  {{"set", "Coins", ""}, 2},     {{"set", "NoSuchKey", "1"}, 2}, {{"set", "", "5"}, 2},
                  {{"get", "HashCoins"}, 2},     {{"get", "NoSuchKey"}, 1}};
  for (const auto& c : operands) {
    ToolRun r = Tool(c.words);
    EXPECT_EQ(r.rc, c.rc) << c.words[0] << " " << c.words[1];
    EXPECT_FALSE(r.err.empty());
    if (c.rc == 2) {
      EXPECT_NE(r.err.find("\nUsage: "), std::string::npos) << r.err;
    }
  }
  EXPECT_EQ(Tool({"get", "Coins"}).out, "9\n") << "refused writes change nothing";
}

TEST_F(PrefsToolTest, ReadsOfAMissingFolderCreateNothing) {
  ToolRun r = Tool({"list"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "brickshot prefs: there is no data folder " + dir.string() + "\n");
  EXPECT_EQ(Tool({"get", "Coins"}).rc, 1);
  // Deleting from a folder that does not exist counts as done, while list and get report 1.
  EXPECT_EQ(Tool({"delete", "Coins"}).rc, 0);
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(PrefsToolTest, SettingABadSavedGameWarns) {
  // The value is written all the same; the complaint goes to stderr and the exit code stays 0.
  ToolRun r = Tool({"set", "Json", "{\"gridList\":5}"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.err.find("not a saved game"), std::string::npos);
  SaveGameData beyond;
  // This record has the right shape, so the warning has to come from the range of the number.
  beyond.ballsAmount = 2147483647;
  beyond.level = 5;
  r = Tool({"set", "Json", ToJsonText(beyond)});
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.err.find("\"ballsAmount\" 2147483647 is outside"), std::string::npos) << r.err;
}

// Reads only read, so a file or a folder that takes no writes is listed and read as it is;
// writes are refused with one line and change nothing.
TEST_F(PrefsToolTest, ReadOnlyFileOrFolderIsReadButNeverWritten) {
  const fs::path file = dir / engine::SqlitePreferenceStore::kFileName;
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a read-only folder" : "a read-only file");
    fs::remove_all(dir);
    ASSERT_EQ(Tool({"set", "Coins", "5"}).rc, 0);
    const fs::path locked = folder ? dir : file;
    if (!engine::testing::SetReadOnly(locked)) GTEST_SKIP() << "no way to make a file read-only here";
    // Gives write access back at the end of each pass, even if an assertion leaves early;
    // otherwise the next remove_all could fail on the locked folder.
    struct Undo {
      fs::path p;
      ~Undo() { engine::testing::SetWritable(p); }
    } undo{locked};
    for (const auto& w : std::vector<std::vector<std::string>>{{"set", "Coins", "6"}, {"delete", "Coins"}}) {
      const ToolRun r = Tool(w);
      EXPECT_EQ(r.rc, 1) << w[0];
      // The message names the store file in both passes, also when it is the folder that is
      // locked.
      EXPECT_TRUE(r.err.starts_with("brickshot prefs: " + file.string() + " cannot be written (")) << r.err;
      EXPECT_TRUE(r.err.ends_with("); nothing was changed\n")) << r.err;
    }
    ToolRun r = Tool({"get", "Coins"});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "5\n");
    r = Tool({"list"});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "Coins\tint\t5\tok\n");
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
