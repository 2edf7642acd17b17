// The file itself: what survives a reopen or a kill, the table others may read, and what happens
// to a file that is not ours.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>
#include <regex>
#include <thread>

#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/open_preference_store.h"
#include "platform/storage/overlay_preference_store.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/platform/storage/full_disk_vfs.h"
#include "tests/platform/storage/temp_dir.h"

namespace engine {
namespace {

using testing::Entries;
using testing::ErrorLines;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs SQL on a file with the plain SQLite API, as another tool would.
void Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Returns each row as text, with SQL NULL as the word NULL, so that results compare directly with
// nested lists of strings. It uses EXPECT because ASSERT needs a function that returns void.
std::vector<std::vector<std::string>> Select(const std::filesystem::path& file, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      row.push_back(t ? t : "NULL");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// Gives each test its own folder and an empty log, so that the checks on ErrorLines count only
// what that test caused.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(file_); }
  TempDir dir_;
  // Built from dir_, so it has to stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file_ = dir_ / SqlitePreferenceStore::kFileName;
};

TEST_F(SqliteStoreTest, ValuesSurviveAReopen) {
  const std::string trickyKey = "k'ey\"; DROP TABLE prefs; -- ü🎮";
  const std::string trickyValue = "va'lue\"); DELETE FROM prefs; -- ✓\n\t";
  const std::vector<float> floats = {
      0.1f, -0.0f, 1.0f / 3.0f, FLT_MAX, std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity()};
  {
    // The inner block closes this store before the second one opens, so the values checked below
    // come from the file and not from the first store's memory.
    auto s = Open();
    ASSERT_NE(s, nullptr);
    s->SetInt("Coins", 150);
    s->SetInt("min", INT_MIN);
    for (std::size_t i = 0; i < floats.size(); ++i) s->SetFloat("f" + std::to_string(i), floats[i]);
    s->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s->SetString(trickyKey, trickyValue);
    s->SetString("gone", "x");
    s->DeleteKey("gone");
  }
  auto s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInt("Coins", 0), 150);
  EXPECT_EQ(s->GetInt("min", 0), INT_MIN);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Compares bit patterns because -0.0f == 0.0f holds, and a lost sign would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s->GetFloat("f" + std::to_string(i), 9.0f)), std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  // NaN is not equal to itself, so it cannot join the list above. SQLite stores a NaN as NULL, and
  // the kind column is what still marks the row as a float.
  EXPECT_TRUE(std::isnan(s->GetFloat("nan", 0.0f)));
  EXPECT_EQ(s->KindOf("nan"), PrefKind::Float);
  EXPECT_EQ(s->GetString(trickyKey, ""), trickyValue);
  EXPECT_FALSE(s->HasKey("gone"));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(SqliteStoreTest, FileHoldsTheDocumentedTable) {
  {
    auto s = Open();
    ASSERT_NE(s, nullptr);
    s->SetInt("i", 3);
    s->SetFloat("f", 0.5f);
    s->SetString("s", "text");
  }
  // sqlite_schema keeps the text of the CREATE statement, so this also fails when only the spacing
  // or a column's declaration changes.
  EXPECT_EQ(Select(file_, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
            (std::vector<std::vector<std::string>>{{"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"}}));
  EXPECT_EQ(Select(file_, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::vector<std::string>>{
                {"f", "float", "real", "0.5"}, {"i", "int", "integer", "3"}, {"s", "string", "text", "text"}}));
  EXPECT_EQ(Select(file_, "PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
}

TEST_F(SqliteStoreTest, RowsWrittenByOtherToolsAreReadOrIgnored) {
  { ASSERT_NE(Open(), nullptr); }
  // Mixes rows that can be used with rows that cannot: 4294967296 is 2^32 and does not fit an int,
  // and 1e300 is a finite double far beyond the largest float. A row whose value does not suit its
  // kind reads as the caller's default.
  Exec(file_,
       "INSERT INTO prefs VALUES('byhand', 'int', 42);"
       "INSERT INTO prefs VALUES('f_as_int', 'float', 2);"
       "INSERT INTO prefs VALUES('text_in_int', 'int', 'abc');"
       "INSERT INTO prefs VALUES('too_big', 'int', 4294967296);"
       "INSERT INTO prefs VALUES('beyond_float', 'float', 1e300);"
       "INSERT INTO prefs VALUES('float_max_text', 'float', 3.4028235e+38);"
       "INSERT INTO prefs VALUES('odd_kind', 'bool', 1);");
  auto s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInt("byhand", 0), 42);
  EXPECT_EQ(s->GetFloat("f_as_int", 0), 2.0f);
  EXPECT_EQ(s->GetInt("text_in_int", -1), -1);
  EXPECT_EQ(s->GetInt("too_big", -1), -1);
  EXPECT_EQ(s->GetFloat("beyond_float", -1), -1);
  // As a double, 3.4028235e+38 is slightly above FLT_MAX, yet it rounds to FLT_MAX as a float. A
  // plain "greater than FLT_MAX" test on the double would wrongly reject it.
  EXPECT_EQ(s->GetFloat("float_max_text", -1), FLT_MAX);
  EXPECT_EQ(s->KindOf("odd_kind"), std::nullopt);
  // The key counts as present although its kind is unknown, while List leaves out this row and
  // those with unusable values.
  EXPECT_TRUE(s->HasKey("odd_kind"));
  EXPECT_EQ(s->List(), (std::vector<PrefEntry>{{"byhand", PrefKind::Int, "42"},
                                               {"f_as_int", PrefKind::Float, "2"},
                                               {"float_max_text", PrefKind::Float, "3.4028235e+38"}}));
  s->SetInt("text_in_int", 5);  // a write repairs the row
  EXPECT_EQ(s->GetInt("text_in_int", -1), 5);
}

TEST_F(SqliteStoreTest, ZeroLengthFileIsAnEmptyDatabase) {
  WriteFile(file_, "");
  auto s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->List().empty());
  s->SetInt("a", 1);
  EXPECT_EQ(s->GetInt("a", 0), 1);
  EXPECT_TRUE(ErrorLines().empty());
  // Closing the last connection folds the write-ahead log into the database and removes its side
  // files, so one name is left in the folder.
  s.reset();
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"prefs.sqlite3"});
}

TEST_F(SqliteStoreTest, HandMadeTableWithExtraTablesIsAccepted) {
  Exec(file_,
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
       "INSERT INTO prefs VALUES('Coins', 'int', 7);"
       "CREATE TABLE notes(x);");
  auto s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInt("Coins", 0), 7);
  EXPECT_TRUE(ErrorLines().empty());
}

// A file that is not a usable preference database.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

// The seed makes the bytes the same on each run, so a damaged file that causes trouble can be made
// again.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Each entry writes one kind of unusable file at the given path; its name becomes part of the
// test's name. In the second, the length 16 takes in the terminating zero of the 15-character
// text, which completes SQLite's header string, and 8176 more bytes bring the file to 8192.
const Damage kDamages[] = {
    {"RandomBytes", [](const std::filesystem::path& f) { WriteFile(f, RandomBytes(8192, 1)); }},
    {"SqliteHeaderThenGarbage",
     [](const std::filesystem::path& f) { WriteFile(f, std::string("SQLite format 3", 16) + RandomBytes(8176, 2)); }},
    {"TruncatedDatabase",
     [](const std::filesystem::path& f) {
       {
         // About 100 KB of values, so that half the file cuts through real content. The block
         // closes the store first, which moves the rows out of the write-ahead log into the file
         // that is then halved.
         auto s = SqlitePreferenceStore::Open(f);
         for (int i = 0; i < 200; ++i) s->SetString("key" + std::to_string(i), std::string(500, 'v'));
       }
       std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     }},
    {"OtherTableOnly",
     [](const std::filesystem::path& f) { Exec(f, "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2);"); }},
    {"PrefsWithOtherColumns",
     [](const std::filesystem::path& f) {
       Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('a', 1);");
     }},
    {"PrefsKindMayBeNull",
     [](const std::filesystem::path& f) { Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"); }},
    {"PrefsIsAView",
     [](const std::filesystem::path& f) { Exec(f, "CREATE VIEW prefs AS SELECT 1 AS key, 2 AS kind, 3 AS value;"); }},
};

// Takes the folder, path and Open from the store fixture and adds the kind of damage as the
// parameter.
class DamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().make(file_);
  // Some of the makers open a store or run SQL themselves, so anything they logged is dropped
  // before errors are counted.
  Log::Clear();
  const std::string before = ReadFile(file_);

  auto s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ErrorLines().size(), 1u);
  EXPECT_TRUE(s->List().empty());
  s->SetInt("Coins", 3);
  s.reset();

  std::vector<std::string> moved;
  for (const auto& name : Entries(dir_.path())) {
    // regex_match has to cover the whole name: the database name, then .broken-, eight digits, a
    // dash and six digits. A side file with a further suffix would not be counted.
    if (std::regex_match(name, std::regex(R"(prefs\.sqlite3\.broken-\d{8}-\d{6})"))) moved.push_back(name);
  }
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(dir_ / moved[0]), before);
  // The one error has to give the new name, so that a user can find the old file.
  EXPECT_NE(ErrorLines()[0].find(moved[0]), std::string::npos) << ErrorLines()[0];

  // The new file is a sound store: reopening it keeps the value and moves nothing more.
  Log::Clear();
  s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInt("Coins", 0), 3);
  EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, DirectoryInThePlaceOfTheFileIsMovedAside) {
  std::filesystem::create_directory(file_);
  WriteFile(file_ / "inside", "kept");
  auto s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ErrorLines().size(), 1u);
  s->SetInt("a", 1);
  EXPECT_EQ(s->GetInt("a", 0), 1);
  s.reset();
  // The database name is a prefix of the moved folder's name and sorts before it, so with names in
  // order the second entry is the moved folder.
  auto names = Entries(dir_.path());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ReadFile(dir_ / names[1] / "inside"), "kept");
}

TEST_F(SqliteStoreTest, LinkToAStoreIsFollowedNotMoved) {
  // The real store has another name in the same folder, so only following the link can produce the
  // 9.
  const auto real = dir_ / "elsewhere.sqlite3";
  { SqlitePreferenceStore::Open(real)->SetInt("Coins", 9); }
  std::filesystem::create_symlink(real, file_);
  auto s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInt("Coins", 0), 9);
  EXPECT_TRUE(ErrorLines().empty());
  EXPECT_TRUE(std::filesystem::is_symlink(file_));
}

TEST_F(SqliteStoreTest, OpenPreferenceStoreCreatesTheFolder) {
  const auto dataDir = dir_ / "a" / "b";
  {
    auto s = OpenPreferenceStore(dataDir);
    s->SetString("k", "v");
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "prefs.sqlite3"));
  // The temporary store lives until the end of this statement, so the value is read through a
  // fresh open.
  EXPECT_EQ(OpenPreferenceStore(dataDir)->GetString("k", ""), "v");
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(SqliteStoreTest, UnusableFolderFallsBackToMemoryWithAnError) {
  // A path that runs through a regular file cannot be created by any user, so this failure does
  // not depend on permissions.
  WriteFile(dir_ / "file", "not a folder");
  auto s = OpenPreferenceStore(dir_ / "file" / "data");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(ErrorLines().empty());
  s->SetInt("a", 1);
  EXPECT_EQ(s->GetInt("a", 0), 1);
  EXPECT_EQ(ReadFile(dir_ / "file"), "not a folder");
}

// A store that takes no writes at start, for each way that happens: the game reads what the file
// holds, plays on with this run's changes in memory, says once that they will not be kept, and
// never writes the file, which holds its values when it takes writes again.
TEST_F(SqliteStoreTest, AStoreThatCannotBeWrittenIsReadAsItIsAndNeverWritten) {
  enum class Way { ReadOnlyFile, ReadOnlyFolder, FullDisk };
  const struct {
    Way way;
    const char* what;
  } cases[] = {{Way::ReadOnlyFile, "a read-only file"}, {Way::ReadOnlyFolder, "a read-only folder"}, {Way::FullDisk, "a full disk"}};
  // Stays the default VFS for the rest of the process. It passes writes through until a limit is
  // set, so the two other cases are not affected by it.
  testing::FullDisk::Install();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    {
      auto s = Open();
      ASSERT_TRUE(s->SetInt("Coins", 40));
      ASSERT_TRUE(s->SetString("Json", "a saved game"));
    }
    // Taken after the store has closed, when its rows are in the main file, to be compared byte
    // for byte at the end.
    const std::string bytes = ReadFile(file_);
    const std::filesystem::path locked = c.way == Way::ReadOnlyFolder ? dir_.path() : file_;
    // Restores write access and disk space on each way out of the loop body, including a failed
    // ASSERT and the skip. Without it, the folder might not be removable and later tests would run
    // on a full disk.
    struct Undo {
      std::filesystem::path p;
      ~Undo() {
        testing::SetWritable(p);
        testing::FullDisk::Unlimited();
      }
    } undo{locked};
    // With no bytes left, the first write of one byte or more already fails with SQLITE_FULL.
    if (c.way == Way::FullDisk) testing::FullDisk::Limit(0);
    else if (!testing::SetReadOnly(locked)) GTEST_SKIP() << "no way to make a file read-only here";

    {
      auto raw = Open();
      ASSERT_NE(raw, nullptr);
      EXPECT_TRUE(raw->ReadOnly());
      EXPECT_FALSE(raw->ReadOnlyReason().empty());
      EXPECT_EQ(raw->GetInt("Coins", 0), 40) << "it still reads";
      // The store itself refuses the write and reports why; keeping changes in memory is left to
      // OpenPreferenceStore, checked next.
      EXPECT_FALSE(raw->SetInt("Coins", 41));
      EXPECT_FALSE(raw->LastError().empty());
    }
    EXPECT_TRUE(ErrorLines().empty()) << "the store itself says nothing; its caller does";

    {
      auto game = OpenPreferenceStore(dir_.path());
      ASSERT_NE(game, nullptr);
      // One line for the whole run: the count is checked again after the writes below, which must
      // not add another.
      ASSERT_EQ(ErrorLines().size(), 1u);
      EXPECT_NE(ErrorLines()[0].find("cannot be written"), std::string::npos) << ErrorLines()[0];
      EXPECT_NE(ErrorLines()[0].find("changes made now will not be kept"), std::string::npos) << ErrorLines()[0];
      EXPECT_EQ(game->GetInt("Coins", 0), 40);
      EXPECT_EQ(game->GetString("Json", ""), "a saved game");
      // This run plays on as usual.
      EXPECT_TRUE(game->SetInt("Coins", 99));
      EXPECT_TRUE(game->DeleteKey("Json"));
      EXPECT_EQ(game->GetInt("Coins", 0), 99);
      EXPECT_FALSE(game->HasKey("Json"));
      EXPECT_EQ(game->List(), (std::vector<PrefEntry>{{"Coins", PrefKind::Int, "99"}}));
      EXPECT_EQ(ErrorLines().size(), 1u);
    }
    Log::Clear();
    // Undone here already because the checks below open the store for writing; undo repeats both
    // calls when the loop body ends.
    testing::SetWritable(locked);
    testing::FullDisk::Unlimited();
    EXPECT_EQ(ReadFile(file_), bytes) << "not a byte of the file changed";
    for (const std::string& name : Entries(dir_.path()))
      EXPECT_EQ(name.find(".broken"), std::string::npos) << "nothing was moved aside: " << name;
    auto again = Open();
    EXPECT_FALSE(again->ReadOnly());
    EXPECT_EQ(again->GetInt("Coins", 0), 40);
    EXPECT_EQ(again->GetString("Json", ""), "a saved game");
  }
}

// What a run changes on top of a file it may not write: the file's values show through until
// changed, deleted or all cleared, and the list is the two merged.
TEST(OverlayStoreTest, ChangesSitOnTopOfTheFile) {
  // The overlay takes ownership of this store, so it is filled first and below is not used after
  // the move.
  auto below = std::make_unique<InMemoryPreferenceStore>();
  below->SetInt("a", 1);
  below->SetString("b", "from the file");
  below->SetFloat("c", 0.5f);
  OverlayPreferenceStore s(std::move(below));
  EXPECT_EQ(s.GetString("b", ""), "from the file");
  EXPECT_TRUE(s.SetString("a", "now a string"));
  // The new string hides the int 1 underneath. The read gives the default instead of falling
  // through to the lower value.
  EXPECT_EQ(s.GetInt("a", -1), -1) << "of another kind now";
  EXPECT_EQ(s.KindOf("a"), PrefKind::String);
  EXPECT_TRUE(s.DeleteKey("c"));
  EXPECT_FALSE(s.HasKey("c"));
  EXPECT_EQ(s.GetFloat("c", 2.f), 2.f);
  // "x" is not an int, so the second entry fails and the valid first one must not be kept either.
  EXPECT_FALSE(s.SetEntries({{"d", PrefKind::Int, "1"}, {"e", PrefKind::Int, "x"}}));
  EXPECT_FALSE(s.HasKey("d")) << "all or nothing";
  EXPECT_EQ(s.List(), (std::vector<PrefEntry>{{"a", PrefKind::String, "now a string"}, {"b", PrefKind::String, "from the file"}}));
  // Hides everything in the lower store as well, so "b" is gone and the final list holds only what
  // is set afterwards.
  EXPECT_TRUE(s.DeleteAll());
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_TRUE(s.SetInt("z", 3));
  EXPECT_EQ(s.List(), (std::vector<PrefEntry>{{"z", PrefKind::Int, "3"}}));
}

// Writes report whether they landed; several go in one commit or not at all.
TEST_F(SqliteStoreTest, SetEntriesIsAllOrNothing) {
  auto s = Open();
  ASSERT_TRUE(s->SetEntries({{"a", PrefKind::Int, "1"}, {"b", PrefKind::Float, "0.5"}, {"c", PrefKind::String, "x"}}));
  EXPECT_EQ(s->GetInt("a", 0), 1);
  EXPECT_EQ(s->GetFloat("b", 0), 0.5f);
  EXPECT_EQ(s->GetString("c", ""), "x");
  // 2^32 does not fit an int, so the second entry fails after the first has been applied. Both
  // keys must keep their earlier value and kind.
  EXPECT_FALSE(s->SetEntries({{"a", PrefKind::Int, "2"}, {"b", PrefKind::Int, "4294967296"}}));
  EXPECT_EQ(s->GetInt("a", 0), 1) << "the first entry was rolled back";
  EXPECT_EQ(s->KindOf("b"), PrefKind::Float);
  EXPECT_TRUE(s->SetInt("a", 3));
  EXPECT_EQ(s->GetInt("a", 0), 3);
}

// A writer killed at an arbitrary instant leaves each key with its old or its new value, and
// every write that had returned is kept.
TEST_F(SqliteStoreTest, KilledWriterLeavesOldOrNewValue) {
  // Large enough to span pages, so a torn write would show.
  auto text = [](int i) { return std::string(6000, static_cast<char>('a' + i % 26)) + std::to_string(i); };
  for (int delayMs : {0, 3, 15, 40}) {
    SCOPED_TRACE(delayMs);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves only through _exit or the kill, so it never runs the destructors of its
    // copy of the fixture, which would act on the folder the parent is still using.
    if (pid == 0) {
      close(fds[0]);
      Log::SetEcho(false);
      auto s = SqlitePreferenceStore::Open(file_);
      if (!s) _exit(2);
      // Carries on from the number the previous round left in the file, so the values keep rising
      // across the four delays.
      const int start = s->GetInt("n", 0);
      for (int i = start + 1;; ++i) {
        s->SetInt("n", i);
        s->SetString("s", text(i));
        // Sent only after both writes have returned, so each number that reaches the parent stands
        // for a finished pair.
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
      }
    }
    // The parent's copy of the write end has to be closed, or the draining loop below would wait
    // forever for an end of file after the child is dead.
    close(fds[1]);
    int last = 0;
    ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));  // the child is writing
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Shows that the kill ended the child; an exit with 2 or 3 would mean that it had failed on
    // its own.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Drains what the child sent before it died, which leaves the last reported number in last.
    for (int v; read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) last = v;
    close(fds[0]);

    Log::Clear();
    auto s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(ErrorLines().empty());
    const int n = s->GetInt("n", -1);
    // With last = 7, n is 7, or 8 if the kill came after n was stored but before 8 was reported.
    EXPECT_TRUE(n == last || n == last + 1) << "n=" << n << " last=" << last;
    const std::string str = s->GetString("s", "");
    // The text is written after the number, so with n = 8 it may still be the text for 7. The
    // message prints the last ten letters and the number behind them.
    EXPECT_TRUE(str == text(n) || str == text(n - 1)) << "n=" << n << " s ends " << str.substr(5990);
  }
  EXPECT_EQ(Entries(dir_.path()).front(), "prefs.sqlite3");
  for (const auto& name : Entries(dir_.path())) EXPECT_EQ(name.find("broken"), std::string::npos) << name;
}

// A file an older version made, with pages of 4 KB, as it stands after a run: in WAL mode, rows of
// every kind, a hand-made one, a long value and a table of someone else's. `rows` long values more.
void MakeFileWithOldPages(const std::filesystem::path& file, int rows) {
  // The page size has to come first, since SQLite cannot change it once the database is in WAL
  // mode. The printf call repeats the letter 6000 times, more than one 4 KB page can hold.
  std::string sql =
      "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
      "INSERT INTO prefs VALUES('Coins', 'int', 150), ('f', 'float', 0.1), ('nan', 'float', NULL),"
      "  ('odd', 'bool', 1), ('Json', 'string', printf('%.6000c', 'j'));"
      "CREATE TABLE notes(x); INSERT INTO notes VALUES('kept');";
  // The recursive query counts from 1 to rows. With 4000 it adds k1 to k4000, each with 500
  // letters and its own number, or about 2 MB.
  if (rows > 0)
    sql += "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
           ") INSERT INTO prefs SELECT 'k' || i, 'string', printf('%.500c', 'v') || i FROM n;";
  Exec(file, sql);
}

// Includes typeof so that a value whose storage type changed is noticed even if its text is the
// same. The order makes two results comparable.
const char* const kAllRows = "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key";
const std::vector<std::vector<std::string>> kPageSize2K{{std::to_string(SqlitePreferenceStore::kPageSize)}};

TEST_F(SqliteStoreTest, AFileWithOtherPagesIsRebuiltWithEveryRowKeptOnceNoOtherProcessHasIt) {
  MakeFileWithOldPages(file_, 0);
  const auto rows = Select(file_, kAllRows);
  {
    sqlite3* other = nullptr;  // the tool beside the game, say
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // SQLite does not touch the file until the first statement, so opening alone would not make
    // this connection count as a user of it.
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    auto s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetInt("Coins", 0), 150);
    // Shows that the store takes writes while the rebuild is put off, and the second write puts
    // 150 back so that the rows still match the copy taken above.
    EXPECT_TRUE(s->SetInt("Coins", 151));
    EXPECT_TRUE(s->SetInt("Coins", 150));
    sqlite3_close(other);
  }
  EXPECT_EQ(Select(file_, "PRAGMA page_size"), (std::vector<std::vector<std::string>>{{"4096"}})) << "left as it was";
  {
    auto s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetString("Json", ""), std::string(6000, 'j'));
    EXPECT_TRUE(s->SetInt("Coins", 150));
  }
  EXPECT_EQ(Select(file_, "PRAGMA page_size"), kPageSize2K);
  EXPECT_EQ(Select(file_, "PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
  EXPECT_EQ(Select(file_, kAllRows), rows);
  EXPECT_EQ(Select(file_, "SELECT x FROM notes"), (std::vector<std::vector<std::string>>{{"kept"}}));
  EXPECT_TRUE(ErrorLines().empty());
  EXPECT_EQ(Entries(dir_.path()).size(), 1u) << "nothing moved aside, no journal left";
}

// The rebuild is one transaction: killed at any instant it leaves the file as it was, and the
// next open rebuilds it.
TEST_F(SqliteStoreTest, AKilledRebuildLeavesEveryRow) {
  // The delays spread the kill over the child's start, the rebuild and possibly its end. A child
  // that finishes first is accepted too, so its exit status is not checked.
  for (int delayMs : {0, 1, 3, 8, 20}) {
    SCOPED_TRACE(delayMs);
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    MakeFileWithOldPages(file_, 4000);  // a rebuild of a few MB takes long enough to be cut
    const auto rows = Select(file_, kAllRows);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Log::SetEcho(false);
      auto s = SqlitePreferenceStore::Open(file_);
      _exit(s ? 0 : 2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    Log::Clear();
    { ASSERT_NE(Open(), nullptr); }
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(Select(file_, "PRAGMA page_size"), kPageSize2K);
    // Holds wherever the kill fell, because the Open above either finds the rebuild done or does
    // it again from the untouched rows.
    EXPECT_EQ(Select(file_, kAllRows), rows);
  }
}

// A disk with room for the game's writes but not for a copy of the file: the file keeps its
// pages and every row, the store takes writes, and the rebuild waits for a later start.
TEST_F(SqliteStoreTest, ARebuildTheDiskHasNoRoomForLeavesTheFileAsItWas) {
  MakeFileWithOldPages(file_, 4000);
  const auto rows = Select(file_, kAllRows);
  testing::FullDisk::Install();
  // 64 KB is far less than the roughly 2 MB a copy of the file needs, but leaves room for small
  // writes. The VFS is installed first because a store picks up the default one when it opens.
  testing::FullDisk::Limit(64 * 1024);
  {
    auto s = Open();
    // Lifted before the first ASSERT, which could otherwise leave the test with the limit still in
    // force for those that follow.
    testing::FullDisk::Unlimited();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->ReadOnly());
    EXPECT_EQ(s->GetString("k4000", ""), std::string(500, 'v') + "4000");
    EXPECT_TRUE(s->SetInt("Coins", 150));
  }
  EXPECT_TRUE(ErrorLines().empty());
  EXPECT_EQ(Select(file_, "PRAGMA page_size"), (std::vector<std::vector<std::string>>{{"4096"}}));
  EXPECT_EQ(Select(file_, kAllRows), rows);
  { ASSERT_NE(Open(), nullptr); }
  // The Open just above had room, so it did the rebuild that the full disk had put off.
  EXPECT_EQ(Select(file_, "PRAGMA page_size"), kPageSize2K);
  EXPECT_EQ(Select(file_, "PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
  EXPECT_EQ(Select(file_, kAllRows), rows);
}

// A write updates its row where it stands: the commit puts one page in the journal, not the
// pages of the key's index, of the row's old and new places, or of overflow.
TEST_F(SqliteStoreTest, ACommitOfOneRowWritesOnePage) {
  auto s = Open();
  ASSERT_NE(s, nullptr);
  const std::string wal = file_.string() + "-wal";
  // 60 values of 200 bytes are about 12 KB and so fill several pages; the keys tried below come
  // from the start, the middle and the end of them.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(s->SetString("k" + std::to_string(i), std::string(200, 'a')));
  // The game's saved game on a full board at the highest lives: about 1.5 KB.
  ASSERT_TRUE(s->SetString("Json", std::string(1500, 'j')));
  for (const char* key : {"k0", "k31", "k59", "Json"}) {
    SCOPED_TRACE(key);
    const auto before = std::filesystem::file_size(wal);
    // The new value has the old one's length but other letters, so the row changes without needing
    // more room.
    ASSERT_TRUE(s->SetString(key, std::string(s->GetString(key, "").size(), 'b')));
    // A frame in the write-ahead log is a 24-byte header and one page. Touching a second page
    // would add another whole frame and fail the comparison.
    EXPECT_EQ(std::filesystem::file_size(wal) - before, SqlitePreferenceStore::kPageSize + 24u) << "one frame";
  }
}

}  // namespace
}  // namespace engine
