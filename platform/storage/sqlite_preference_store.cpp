#include "platform/storage/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <strings.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/core/log.h"
#include "platform/storage/broken_file.h"
#include "platform/storage/float_text.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr int kPageSize = SqlitePreferenceStore::kPageSize;

// RAII for a statement: resets and clears its bindings when the call is done with it, so no
// read transaction is left open between calls.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    sqlite3_reset(s_);
    // A reset alone keeps the bindings, so the last key and value would stay in memory until the
    // next call.
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

int BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` need not outlive the call. The
  // explicit length keeps zero bytes inside a key or string.
  return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  // The byte count is asked for after the text call, so it measures the UTF-8 form. SQL NULL gives
  // an empty string.
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// One stored row as read back. `value` is decoded only if it fits `kind`.
struct Row {
  PrefKind kind;
  int i = 0;
  float f = 0;
  std::string s;
};

// Decodes the current result row's (kind, value) columns; nullopt when the row was written by
// someone else with a kind we do not know or a value that does not fit it.
std::optional<Row> DecodeRow(sqlite3_stmt* s, int kindCol, int valueCol) {
  auto kind = PrefKindFromName(ColumnText(s, kindCol));
  if (!kind) return std::nullopt;
  Row row{*kind};
  // Read before the value is fetched as text, because SQLite leaves the type undefined once a
  // column has been converted.
  const int type = sqlite3_column_type(s, valueCol);
  switch (*kind) {
    case PrefKind::Int: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(s, valueCol);
      // SQLite integers have 64 bits; 2147483648 would wrap if cast to int, so the row is refused.
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      row.i = static_cast<int>(v);
      return row;
    }
    case PrefKind::Float: {
      if (type == SQLITE_NULL) {  // SQLite turns a bound NaN into NULL
        row.f = std::numeric_limits<float>::quiet_NaN();
        return row;
      }
      // A whole number is accepted too, so an integer 3 in a float row reads as 3.0f.
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      const auto f = NarrowToFloat(sqlite3_column_double(s, valueCol));
      if (!f) return std::nullopt;
      row.f = *f;
      return row;
    }
    case PrefKind::String:
      if (type != SQLITE_TEXT) return std::nullopt;
      row.s = ColumnText(s, valueCol);
      return row;
  }
  return std::nullopt;
}

// Result of looking at an existing file.
enum class Verdict { Ok, Broken, Failed };

struct Probe {
  Verdict verdict = Verdict::Ok;
  std::string reason;
  sqlite3* db = nullptr;  // open when Ok
  bool readOnly = false;  // Ok, but SQLite could only open the file for reading
  bool cannotWrite = false;  // Failed because the file or its folder takes no writes
};

// Extended result codes keep the basic code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xFF is 11, SQLITE_CORRUPT.
int Primary(int rc) { return rc & 0xFF; }

bool IsDamage(int rc) { return Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT; }

// Runs `sql` and hands back every row's columns as text.
int Query(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(s); ++c) row.push_back(ColumnText(s, c));
    rows.push_back(std::move(row));
  }
  // Reached after a step error as well, with `rc` still holding that error. Rows read before it
  // stay in `rows`, so callers look at the result code first.
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite compares table, column and type names without regard to case, so "KEY text" is as good as
// "key TEXT".
bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Checks that `prefs` is missing (nothing else named so either) or has exactly our columns.
// Sets `missing` when the table must be created.
Verdict CheckSchema(sqlite3* db, bool& missing, std::string& reason) {
  std::vector<std::vector<std::string>> objects;
  // NOCASE because a table called "PREFS" would clash with the one to be created.
  if (int rc = Query(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", objects); rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return IsDamage(rc) ? Verdict::Broken : Verdict::Failed;
  }
  if (objects.empty()) {
    // A database with nothing in it is one we may fill; one holding other tables is someone else's.
    std::vector<std::vector<std::string>> any;
    if (int rc = Query(db, "SELECT count(*) FROM sqlite_schema", any); rc != SQLITE_OK) {
      reason = sqlite3_errmsg(db);
      return IsDamage(rc) ? Verdict::Broken : Verdict::Failed;
    }
    // The count includes indexes, views and triggers, so a single object of whatever type makes
    // the database count as foreign.
    if (any.empty() || any[0][0] != "0") {
      reason = "no table \"prefs\"";
      return Verdict::Broken;
    }
    missing = true;
    return Verdict::Ok;
  }
  // Views, indexes and triggers share this catalogue, so a matching name alone does not prove
  // there is a table to read.
  if (objects.size() != 1 || objects[0][0] != "table") {
    reason = "\"prefs\" is not a table";
    return Verdict::Broken;
  }
  std::vector<std::vector<std::string>> cols;
  if (int rc = Query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", cols); rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return IsDamage(rc) ? Verdict::Broken : Verdict::Failed;
  }
  // name, type, NOT NULL ("" = either), primary key position
  struct Expected {
    const char* name;
    const char* type;
    const char* notNull;
    const char* pk;
  };
  // Order matters, since columns are compared by position. The key's NOT NULL flag is left open
  // because SQLite does not imply it for a TEXT primary key and reports 0 for our own table.
  static constexpr Expected kColumns[] = {{"key", "TEXT", "", "1"}, {"kind", "TEXT", "1", "0"}, {"value", "", "", "0"}};
  // The count is settled first, so the loop never indexes past kColumns; it stops at the first
  // mismatch.
  bool ok = cols.size() == std::size(kColumns);
  for (std::size_t i = 0; ok && i < cols.size(); ++i) {
    const Expected& e = kColumns[i];
    ok = SameName(cols[i][0], e.name) && SameName(cols[i][1], e.type) && (!*e.notNull || cols[i][2] == e.notNull) &&
         cols[i][3] == e.pk;
  }
  if (!ok) {
    reason = "table \"prefs\" has other columns";
    return Verdict::Broken;
  }
  return Verdict::Ok;
}

// Failures that mean the file or its folder takes no writes (permissions, a full disk, a file
// system mounted read-only), as opposed to damage or another process holding the file.
bool CannotWrite(int rc) {
  switch (Primary(rc)) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_PERM: return true;
    default: return false;
  }
}

// A commit that changes nothing the store holds: the schema's user version written over with
// itself. A disk that is full, or a folder where the journal cannot grow, refuses it.
int ProbeWrite(sqlite3* db) {
  std::vector<std::vector<std::string>> version;
  int rc = Query(db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) return rc;
  const std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version = " + (version.empty() ? std::string("0") : version[0][0]) +
                          "; COMMIT";
  rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  // Another process writing (the tool beside the game) says nothing of the disk: as before, the
  // store opens and each write waits its turn.
  if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) return SQLITE_OK;
  return rc;
}

int PageSizeOf(sqlite3* db) {
  std::vector<std::vector<std::string>> size;
  if (Query(db, "PRAGMA page_size", size) != SQLITE_OK || size.empty()) return 0;
  return std::atoi(size[0][0].c_str());
}

// A file made with pages of another size (by an older version) is rebuilt once with kPageSize,
// every row kept. VACUUM changes the page size only outside WAL mode, and leaving WAL mode needs
// the file to itself: with another process in it, the file stays as it is and is tried again at
// the next open. A rebuild cut short by a kill is rolled back from its journal at the next open.
void SettlePageSize(sqlite3* db) {
  const int before = PageSizeOf(db);
  if (before == kPageSize || before == 0) return;
  sqlite3_busy_timeout(db, 0);  // never wait on the other process for this
  std::vector<std::vector<std::string>> mode;
  if (Query(db, "PRAGMA journal_mode=DELETE", mode) == SQLITE_OK && !mode.empty() && SameName(mode[0][0], "delete")) {
    const std::string sql = "PRAGMA page_size=" + std::to_string(kPageSize) + "; VACUUM";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      Log::Info(std::string("preferences: the file keeps its pages of ") + std::to_string(before) +
                " bytes for now: " + sqlite3_errmsg(db));
    }
  }
  mode.clear();
  // Going back takes a write: on a full disk the file keeps the rollback journal, as safe, until
  // the next open.
  if (Query(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK || mode.empty() || !SameName(mode[0][0], "wal")) {
    Log::Info(std::string("preferences: a rollback journal until the next start, WAL is not available: ") +
              (mode.empty() ? sqlite3_errmsg(db) : mode[0][0].c_str()));
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

// Write: read and write, created when missing. Read: an existing file, for reading only.
// Frozen: likewise, for a file whose folder takes no new files, where SQLite cannot make the
// shared-memory file a WAL reader needs; safe only while no journal beside it holds commits.
enum class Mode { Write, Read, Frozen };

// `file` as an SQLite URI that opens it without locks or shared memory.
std::string FrozenUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

Probe OpenAndCheck(const std::filesystem::path& file, Mode mode) {
  Probe p;
  std::error_code ec;
  const auto link = std::filesystem::symlink_status(file, ec);
  const auto status = std::filesystem::status(file, ec);  // a link to a regular file is fine
  if (std::filesystem::exists(link)) {
    // A folder or a pipe in its place (opening a pipe would block) or a dangling link.
    if (!std::filesystem::is_regular_file(status)) {
      return {Verdict::Broken, "not a regular file"};
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      const int err = errno;
      return {err == EACCES || err == EPERM ? Verdict::Broken : Verdict::Failed, std::strerror(err)};
    }
    ::close(fd);
  } else if (mode != Mode::Write) {
    return {Verdict::Failed, "there is no such file"};
  }

  int rc = SQLITE_OK;
  switch (mode) {
    case Mode::Write: rc = sqlite3_open_v2(file.c_str(), &p.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr); break;
    case Mode::Read: rc = sqlite3_open_v2(file.c_str(), &p.db, SQLITE_OPEN_READONLY, nullptr); break;
    case Mode::Frozen:
      rc = sqlite3_open_v2(FrozenUri(file).c_str(), &p.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      break;
  }
  auto fail = [&p](Verdict v, std::string reason, bool cannotWrite = false) {
    sqlite3_close(p.db);
    p.db = nullptr;
    p.verdict = v;
    p.reason = std::move(reason);
    p.cannotWrite = cannotWrite;
    return p;
  };
  auto failed = [&](int code, std::string reason) {
    return fail(IsDamage(code) ? Verdict::Broken : Verdict::Failed, std::move(reason), CannotWrite(code));
  };
  if (rc != SQLITE_OK) return failed(rc, sqlite3_errstr(rc));
  sqlite3_busy_timeout(p.db, kBusyTimeoutMs);
  // SQLite falls back to reading a file it may not write, without a word.
  p.readOnly = mode != Mode::Write || sqlite3_db_readonly(p.db, "main") == 1;

  // Only reads until the file is known to be ours: a foreign database is moved aside untouched.
  std::vector<std::vector<std::string>> check;
  rc = Query(p.db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(p.db));
  if (check.size() != 1 || check[0][0] != "ok") {
    return fail(Verdict::Broken, "quick check: " + (check.empty() ? std::string("no result") : check[0][0]));
  }
  bool missing = false;
  std::string reason;
  if (Verdict v = CheckSchema(p.db, missing, reason); v != Verdict::Ok) return fail(v, reason);
  if (p.readOnly) {
    if (missing) return fail(Verdict::Failed, "the file is read-only and holds no table \"prefs\"");
    return p;
  }

  // Takes effect only in a file with no page yet; others are rebuilt by SettlePageSize.
  sqlite3_exec(p.db, ("PRAGMA page_size=" + std::to_string(kPageSize)).c_str(), nullptr, nullptr, nullptr);
  // One fsync per commit with WAL; FULL so that a commit survives power loss, not just a kill.
  std::vector<std::vector<std::string>> journal;
  rc = Query(p.db, "PRAGMA journal_mode=WAL", journal);
  if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(p.db));
  if (journal.empty() || !SameName(journal[0][0], "wal")) {
    Log::Info("preferences: WAL journal not available, using " + (journal.empty() ? std::string("default") : journal[0][0]));
  }
  rc = sqlite3_exec(p.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  // A new table is a write already; a file that holds one is tried with a write that changes nothing.
  if (rc == SQLITE_OK) rc = missing ? sqlite3_exec(p.db, kCreateTable, nullptr, nullptr, nullptr) : ProbeWrite(p.db);
  if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(p.db));
  SettlePageSize(p.db);
  return p;
}

// A WAL journal with anything in it may hold commits the main file does not have yet.
bool JournalHoldsCommits(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file.string() + "-wal", ec);
  return !ec && size > 0;
}

}  // namespace

struct SqlitePreferenceStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* list = nullptr;

  ~Statements() {
    // Finalizing null does nothing, so a Prepare that stopped halfway is cleaned up correctly.
    for (sqlite3_stmt* s : {get, has, set, del, delAll, list}) sqlite3_finalize(s);
  }

  bool Prepare(sqlite3* db) {
    auto prep = [db](const char* sql, sqlite3_stmt** out) {
      return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prep("SELECT kind, value FROM prefs WHERE key = ?1", &get) && prep("SELECT 1 FROM prefs WHERE key = ?1", &has) &&
           // An update in place: the row keeps its rowid, so its key's index entry and the pages
           // of other rows are not rewritten, only the leaf that holds it.
           prep(
               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
               &set) &&
           prep("DELETE FROM prefs WHERE key = ?1", &del) && prep("DELETE FROM prefs", &delAll) &&
           prep("SELECT key, kind, value FROM prefs ORDER BY key", &list);
  }
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
  Probe p = OpenAndCheck(file, Mode::Write);
  std::string readOnlyWhy;
  if (p.verdict == Verdict::Failed && p.cannotWrite) {
    // What the file holds is still the player's: read it as it is.
    Probe r = OpenAndCheck(file, Mode::Read);
    if (r.verdict != Verdict::Ok && !JournalHoldsCommits(file)) r = OpenAndCheck(file, Mode::Frozen);
    if (r.verdict == Verdict::Ok) {
      readOnlyWhy = p.reason;
      p = r;
    }
  }
  if (p.verdict == Verdict::Broken) {
    const std::string why = p.reason;
    std::string error;
    auto moved = MoveAside(file, std::time(nullptr), error);
    if (!moved) {
      Log::Error("preferences file " + file.string() + " is unusable (" + why + ") and could not be moved aside: " + error);
      return nullptr;
    }
    p = OpenAndCheck(file, Mode::Write);
    if (p.verdict != Verdict::Ok) {
      Log::Error("preferences file " + file.string() + " is unusable (moved aside to " + moved->string() +
                 ") and a new one could not be created: " + p.reason);
      return nullptr;
    }
    Log::Error("preferences file " + file.string() + " is unusable (" + why + "); moved it to " + moved->string() +
               " and starting with empty preferences");
  } else if (p.verdict == Verdict::Failed) {
    Log::Error("preferences file " + file.string() + " cannot be opened: " + p.reason);
    return nullptr;
  }
  if (p.readOnly && readOnlyWhy.empty()) readOnlyWhy = "the file is read-only";
  return Adopt(p.db, file, readOnlyWhy);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenForReading(const std::filesystem::path& file,
                                                                             std::string& error) {
  Probe p = OpenAndCheck(file, Mode::Read);
  if (p.verdict != Verdict::Ok && !JournalHoldsCommits(file)) p = OpenAndCheck(file, Mode::Frozen);
  if (p.verdict != Verdict::Ok) {
    error = p.reason;
    return nullptr;
  }
  auto store = Adopt(p.db, file, "opened for reading");
  if (!store) error = "cannot be used";
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Adopt(sqlite3* db, const std::filesystem::path& file,
                                                                    std::string readOnlyWhy) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, file));
  store->readOnly_ = !readOnlyWhy.empty();
  store->readOnlyWhy_ = std::move(readOnlyWhy);
  if (!store->stmts_->Prepare(db)) {
    Log::Error("preferences file " + file.string() + " cannot be used: " + sqlite3_errmsg(db));
    return nullptr;
  }
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)), stmts_(std::make_unique<Statements>()) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // sqlite3_close refuses with SQLITE_BUSY while statements are still alive, which would leak the
  // connection.
  stmts_.reset();
  sqlite3_close(db_);
}

namespace {
std::optional<Row> Lookup(sqlite3* db, sqlite3_stmt* get, const std::string& key) {
  // The row is decoded into its own copies before this guard resets the statement, so nothing
  // returned points into SQLite's memory.
  Use use(get);
  BindText(get, 1, key);
  const int rc = sqlite3_step(get);
  if (rc == SQLITE_ROW) return DecodeRow(get, 0, 1);
  // Having no such row is the normal SQLITE_DONE and is not logged. The caller gets nullopt either
  // way and falls back to its default.
  if (rc != SQLITE_DONE) Log::Error("preferences: cannot read key \"" + key + "\": " + sqlite3_errmsg(db));
  return std::nullopt;
}

}  // namespace

bool SqlitePreferenceStore::Run(sqlite3_stmt* s) {
  // Writes return no rows, so one step completes them. Outside a transaction that step also
  // commits, so true means the change is stored. The caller's Use does the reset.
  if (sqlite3_step(s) == SQLITE_DONE) return true;
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int def) {
  auto row = Lookup(db_, stmts_->get, key);
  return row && row->kind == PrefKind::Int ? row->i : def;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float def) {
  auto row = Lookup(db_, stmts_->get, key);
  return row && row->kind == PrefKind::Float ? row->f : def;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& def) {
  auto row = Lookup(db_, stmts_->get, key);
  return row && row->kind == PrefKind::String ? row->s : def;
}

bool SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  Use use(stmts_->set);
  BindText(use.get(), 1, key);
  BindText(use.get(), 2, PrefKindName(PrefKind::Int));
  sqlite3_bind_int64(use.get(), 3, value);
  return Run(use.get());
}

bool SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  Use use(stmts_->set);
  BindText(use.get(), 1, key);
  BindText(use.get(), 2, PrefKindName(PrefKind::Float));
  sqlite3_bind_double(use.get(), 3, static_cast<double>(value));  // exact: every float is a double
  return Run(use.get());
}

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  Use use(stmts_->set);
  BindText(use.get(), 1, key);
  BindText(use.get(), 2, PrefKindName(PrefKind::String));
  BindText(use.get(), 3, value);
  return Run(use.get());
}

// One entry from its text form; false when the text is not of its kind.
bool SqlitePreferenceStore::Put(const PrefEntry& e) {
  switch (e.kind) {
    case PrefKind::Int: {
      const auto v = IntFromText(e.value);
      return v && SetInt(e.key, *v);
    }
    case PrefKind::Float: {
      const auto v = FloatFromText(e.value);
      return v && SetFloat(e.key, *v);
    }
    case PrefKind::String: return SetString(e.key, e.value);
  }
  return false;
}

bool SqlitePreferenceStore::Commit(const std::vector<PrefChange>& changes, bool clearFirst) {
  lastError_.clear();
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_);
    return false;
  }
  bool ok = !clearFirst || DeleteAll();
  for (std::size_t i = 0; ok && i < changes.size(); ++i) {
    const PrefChange& c = changes[i];
    if (!c.entry) {
      ok = DeleteKey(c.key);
    } else if (!(ok = Put(*c.entry)) && lastError_.empty()) {
      lastError_ = "\"" + c.entry->key + "\" is not a value of its kind";
    }
  }
  if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  if (ok) lastError_ = sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SqlitePreferenceStore::SetEntries(const std::vector<PrefEntry>& entries) {
  std::vector<PrefChange> changes;
  changes.reserve(entries.size());
  for (const auto& e : entries) changes.push_back({e.key, e});
  return Commit(changes, false);
}

bool SqlitePreferenceStore::Apply(const std::vector<PrefChange>& changes, bool clearFirst) {
  return Commit(changes, clearFirst);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
  Use use(stmts_->has);
  BindText(use.get(), 1, key);
  const int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("preferences: cannot read key \"" + key + "\": " + sqlite3_errmsg(db_));
  }
  // The value is not decoded, so a row whose kind or value does not fit still counts as present,
  // though KindOf gives nullopt for it.
  return rc == SQLITE_ROW;
}

std::optional<PrefKind> SqlitePreferenceStore::KindOf(const std::string& key) {
  auto row = Lookup(db_, stmts_->get, key);
  if (!row) return std::nullopt;
  return row->kind;
}

bool SqlitePreferenceStore::DeleteKey(const std::string& key) {
  Use use(stmts_->del);
  BindText(use.get(), 1, key);
  return Run(use.get());
}

bool SqlitePreferenceStore::DeleteAll() {
  Use use(stmts_->delAll);
  return Run(use.get());
}

std::vector<PrefEntry> SqlitePreferenceStore::List() {
  std::vector<PrefEntry> out;
  Use use(stmts_->list);
  int rc;
  while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
    auto row = DecodeRow(use.get(), 1, 2);
    // A row that does not decode is left out, just as the getters treat it as having no value.
    if (!row) continue;
    PrefEntry e{ColumnText(use.get(), 0), row->kind, {}};
    switch (row->kind) {
      case PrefKind::Int: e.value = std::to_string(row->i); break;
      case PrefKind::Float: e.value = FloatToText(row->f); break;
      case PrefKind::String: e.value = std::move(row->s); break;
    }
    out.push_back(std::move(e));
  }
  // A failure midway is logged, and the entries read up to then are still returned.
  if (rc != SQLITE_DONE) Log::Error(std::string("preferences: cannot list keys: ") + sqlite3_errmsg(db_));
  return out;
}

}  // namespace engine
