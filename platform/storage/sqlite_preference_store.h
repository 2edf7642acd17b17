// Preference store in an SQLite file: each write is one committed transaction.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/storage/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The file holds one table, `prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)`:
/// kind "int" with an INTEGER value, "float" with a REAL value (the float widened to double,
/// so it narrows back bit for bit; NaN is stored as NULL and reads back as a quiet NaN), or
/// "string" with a TEXT value. Rows edited by hand whose value does not fit their kind read as
/// the caller's default and are left out of List(), though HasKey still sees them.
/// WAL journal with synchronous=FULL: a commit is on disk when the write returns. Pages of
/// kPageSize bytes; a file with others is rebuilt with them at open when no other process has it.
/// A write updates its key's row in place, so a commit rewrites only the pages holding its rows.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  /// A commit writes every page it touches whole into the journal. The rows a turn rewrites (the
  /// saved game, under 1.5 KB even on a full board at the highest lives, its tag, the best level)
  /// each fit in a page of this size without spilling into overflow pages, which the commit would
  /// rewrite as well.
  static constexpr int kPageSize = 2048;

  /// Opens or creates `file`. A file that cannot be read, is not an SQLite database, fails its
  /// quick check, or whose `prefs` table has another shape is moved aside (MoveAside), one error
  /// line is logged, and a fresh empty file takes its place. nullptr (with an error line) when
  /// no usable file can be had, e.g. the folder is not writable or the file is locked.
  /// A file that takes no writes (its permissions, a read-only folder, a full disk: a write that
  /// changes nothing is tried at open) is opened for reading only and quietly: ReadOnly() says
  /// so and ReadOnlyReason() why, every write fails, and the caller decides what to tell.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);
  /// Opens an existing file for reading only, changing nothing on disk, not even a damaged file
  /// (tools that only look). nullptr, with `error` saying why, when it cannot be read.
  static std::unique_ptr<SqlitePreferenceStore> OpenForReading(const std::filesystem::path& file, std::string& error);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(const std::string& key, int def) override;
  float GetFloat(const std::string& key, float def) override;
  std::string GetString(const std::string& key, const std::string& def) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetEntries(const std::vector<PrefEntry>& entries) override;
  /// One transaction, one commit.
  bool Apply(const std::vector<PrefChange>& changes, bool clearFirst) override;
  bool HasKey(const std::string& key) override;
  std::optional<PrefKind> KindOf(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::vector<PrefEntry> List() override;
  std::string LastError() const override { return lastError_; }

  const std::filesystem::path& File() const { return file_; }
  /// True when the file could only be opened for reading.
  bool ReadOnly() const { return readOnly_; }
  /// Why the file takes no writes; empty when it does.
  const std::string& ReadOnlyReason() const { return readOnlyWhy_; }

 private:
  struct Statements;
  SqlitePreferenceStore(sqlite3* db, std::filesystem::path file);
  static std::unique_ptr<SqlitePreferenceStore> Adopt(sqlite3* db, const std::filesystem::path& file, std::string readOnlyWhy);

  sqlite3* db_;
  std::filesystem::path file_;
  std::unique_ptr<Statements> stmts_;
  bool readOnly_ = false;
  std::string readOnlyWhy_;
  std::string lastError_;

  bool Run(sqlite3_stmt* s);
  bool Put(const PrefEntry& e);
  bool Commit(const std::vector<PrefChange>& changes, bool clearFirst);
};

}  // namespace engine
