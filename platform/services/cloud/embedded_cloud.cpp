/*
 * Keeps documents and leaderboard scores in one SQLite database, in a file or, without a folder,
 * in memory. Each request packs its work and copies of its arguments into a lambda and gives it to
 * Run, which sends it to the worker or does it at once, and `done` receives the result. The
 * storage requests share one Db, which opens the database when the first of them asks for its
 * handle. Errors come back as results through `done`, also those found in the arguments.
 */
#include "platform/services/cloud/embedded_cloud.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "platform/core/main_thread.h"
#include "platform/services/cloud/worker.h"

namespace engine {

namespace {

// Another process (the same player's other data folder) may hold the file for a moment. The
// worker may wait for it; requests answered inline run on the caller's frame (headless runs, which
// must not go at another process's pace), so they wait only a moment and then fail, and the game's
// failure path (a later retry) takes over.
constexpr int kWorkerBusyTimeoutMs = 5000;
constexpr int kInlineBusyTimeoutMs = 50;

// Run at each opening, so every statement must be harmless on a file that has its tables. The
// primary keys allow one body per document and one score per player and board; the replacing write
// and the score update both rely on them.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS documents(collection TEXT NOT NULL, id TEXT NOT NULL, body TEXT NOT NULL,"
    " PRIMARY KEY(collection, id));"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, PRIMARY KEY(board, player));";

// Owns one prepared statement and finalizes it on leaving the scope, on the early returns too. If
// preparing fails stmt_ stays null, so check ok() before use. Bound parameters count from 1,
// result columns from 0.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call. The
  // explicit length keeps text with a zero byte in it whole.
  void Bind(int i, const std::string& s) { sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); }
  void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  int Step() { return sqlite3_step(stmt_); }
  std::string Text(int col) const {
    // The length is asked for after the text, because sqlite3_column_bytes then counts the bytes
    // of that same text. A NULL column becomes an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

// The connection and what is needed to open it. The constructor sets the folder and the timeout
// before any request can run; after that the requests' work uses it, one piece at a time, so it
// has no lock.
struct EmbeddedCloud::Db {
  std::optional<std::filesystem::path> folder;
  int busyTimeoutMs = kWorkerBusyTimeoutMs;
  sqlite3* handle = nullptr;
  std::string openError;

  ~Db() {
    if (handle) sqlite3_close(handle);
  }
  // Opened on first use, on the worker: a locked or unwritable folder never stalls a frame.
  sqlite3* Get() {
    if (handle) return handle;
    std::string file = ":memory:";
    if (folder) {
      std::error_code ec;
      // An error here is not reported: if the folder is missing afterwards, opening the file fails
      // and gives the reason.
      std::filesystem::create_directories(*folder, ec);
      file = (*folder / kFileName).string();
    }
    if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      openError = std::string("cannot open the cloud file: ") + (handle ? sqlite3_errmsg(handle) : "out of memory");
      // SQLite usually hands back a handle even when opening fails, and it has to be closed;
      // closing null does nothing. The message is copied before that, and the null handle makes
      // the next request try again.
      sqlite3_close(handle);
      handle = nullptr;
      return nullptr;
    }
    // Set before the schema runs, because that already needs locks another process may hold.
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    if (sqlite3_exec(handle, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      openError = std::string("cannot set up the cloud file: ") + sqlite3_errmsg(handle);
      sqlite3_close(handle);
      handle = nullptr;
    }
    return handle;
  }
  // SQLite keeps only the message of the latest call on the handle, so ask for it right after the
  // call that failed.
  std::string Error() const { return handle ? sqlite3_errmsg(handle) : openError; }
};

EmbeddedCloud::EmbeddedCloud(std::optional<std::filesystem::path> folder, CloudUser profile, Threading threading)
    : db_(std::make_unique<Db>()), profile_(std::move(profile)) {
  db_->folder = std::move(folder);
  if (threading == Threading::Worker) worker_ = std::make_unique<Worker>();
  else db_->busyTimeoutMs = kInlineBusyTimeoutMs;
}

// Without a worker, work() runs while the lambda is being built, on the caller's thread, so the
// result is there before anything is posted. `done` is still handed to MainThread::Post and not
// called here, so callers get their result through a callback in this mode too.
template <class Result, class Work, class Done>
void EmbeddedCloud::Run(Work work, Done done) {
  if (worker_) {
    RunOnWorker<Result>(*worker_, std::move(work), std::move(done));
    return;
  }
  MainThread::Post([r = work(), done = std::move(done)] { done(r); });
}

// Queued work holds a bare pointer to Db, so the worker is taken down first, whatever the order of
// the members.
EmbeddedCloud::~EmbeddedCloud() { worker_.reset(); }

// The user that comes back is the profile given to the constructor; of the code only its presence
// counts.
void EmbeddedCloud::SignInWithGameServicesCode(const std::string& serverAuthCode, SignInDone done) {
  const bool hasCode = !serverAuthCode.empty();
  CloudUser user = profile_;
  Run<CloudSignInResult>(
      [hasCode, user] {
        if (!hasCode) return CloudFailure<CloudSignInResult>("no server auth code");
        CloudSignInResult r;
        r.status = CloudStatus::Ok;
        r.user = user;
        return r;
      },
      std::move(done));
}

void EmbeddedCloud::SignInWithApple(const AppleCloudCredential&, SignInDone done) {
  Run<CloudSignInResult>([] { return CloudFailure<CloudSignInResult>("Apple sign-in is not offered by the embedded cloud"); },
                         std::move(done));
}

// An absent document is NotFound and one that is not a JSON object is Unreadable, both apart from
// a database failure, so the caller can tell "nothing saved yet" from "could not look". The
// strings are captured by value because the work may run after this call has returned.
void EmbeddedCloud::ReadDocument(const std::string& collection, const std::string& id, ReadDone done) {
  Db* db = db_.get();
  Run<CloudReadResult>(
      [db, collection, id] {
        sqlite3* h = db->Get();
        if (!h) return CloudFailure<CloudReadResult>(db->Error());
        Statement q(h, "SELECT body FROM documents WHERE collection = ?1 AND id = ?2");
        if (!q.ok()) return CloudFailure<CloudReadResult>(db->Error());
        q.Bind(1, collection);
        q.Bind(2, id);
        const int rc = q.Step();
        CloudReadResult r;
        if (rc == SQLITE_DONE) {
          r.status = CloudStatus::NotFound;
          return r;
        }
        if (rc != SQLITE_ROW) return CloudFailure<CloudReadResult>(db->Error());
        const std::string text = q.Text(0);
        // Checked before parsing, so an overlong text is never turned into a JSON tree.
        if (text.size() > kMaxDocumentBytes)
          return CloudFailure<CloudReadResult>("the stored document is longer than " + std::to_string(kMaxDocumentBytes) +
                                               " bytes");
        std::optional<Json> body = ParseJson(text);
        if (!body || !body->is_object()) {
          r.status = CloudStatus::Unreadable;
          r.error = "the stored document is not a JSON object";
          return r;
        }
        r.status = CloudStatus::Ok;
        r.document = std::move(*body);
        return r;
      },
      std::move(done));
}

void EmbeddedCloud::WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) {
  Db* db = db_.get();
  // Turned into text on the calling thread: `document` is only a reference and may be gone or
  // changed by the time the worker runs.
  std::string body = DumpCompact(document);
  const bool isObject = document.is_object();
  Run<CloudWriteResult>(
      [db, collection, id, body = std::move(body), isObject] {
        if (!isObject) return CloudFailure<CloudWriteResult>("a document must be a JSON object");
        sqlite3* h = db->Get();
        if (!h) return CloudFailure<CloudWriteResult>(db->Error());
        // Replaces the whole body; fields missing from the new document are not kept from the old
        // one.
        Statement q(h, "INSERT OR REPLACE INTO documents(collection, id, body) VALUES(?1, ?2, ?3)");
        if (!q.ok()) return CloudFailure<CloudWriteResult>(db->Error());
        q.Bind(1, collection);
        q.Bind(2, id);
        q.Bind(3, body);
        if (q.Step() != SQLITE_DONE) return CloudFailure<CloudWriteResult>(db->Error());
        CloudWriteResult r;
        r.status = CloudStatus::Ok;
        return r;
      },
      std::move(done));
}

// The row belongs to the profile's uid, while `name` is only the text shown with it, so a player
// who changes name keeps one row per board.
void EmbeddedCloud::PostScore(const std::string& board, const std::string& name, std::int64_t score, WriteDone done) {
  Db* db = db_.get();
  const std::string playerId = profile_.uid;
  Run<CloudWriteResult>(
      [db, board, playerId, name, score] {
        sqlite3* h = db->Get();
        if (!h) return CloudFailure<CloudWriteResult>(db->Error());
        // Keeps the player's best score. With 7 stored, posting 9 replaces score and name, while
        // posting 5 or 7 changes neither. A post that changes nothing still ends in SQLITE_DONE
        // and reports Ok.
        Statement q(h,
                    "INSERT INTO scores(board, player, name, score) VALUES(?1, ?2, ?3, ?4)"
                    " ON CONFLICT(board, player) DO UPDATE SET name = excluded.name, score = excluded.score"
                    " WHERE excluded.score > scores.score");
        if (!q.ok()) return CloudFailure<CloudWriteResult>(db->Error());
        q.Bind(1, board);
        q.Bind(2, playerId);
        q.Bind(3, name);
        q.Bind(4, score);
        if (q.Step() != SQLITE_DONE) return CloudFailure<CloudWriteResult>(db->Error());
        CloudWriteResult r;
        r.status = CloudStatus::Ok;
        return r;
      },
      std::move(done));
}

// Equal scores are ordered by player id, so the order, and who falls inside the limit, is the same
// on every call. A board without scores gives Ok with no rows, not NotFound.
void EmbeddedCloud::TopScores(const std::string& board, int count, LeaderboardDone done) {
  Db* db = db_.get();
  Run<LeaderboardResult>(
      [db, board, count] {
        sqlite3* h = db->Get();
        if (!h) return CloudFailure<LeaderboardResult>(db->Error());
        Statement q(h, "SELECT player, name, score FROM scores WHERE board = ?1 ORDER BY score DESC, player LIMIT ?2");
        if (!q.ok()) return CloudFailure<LeaderboardResult>(db->Error());
        q.Bind(1, board);
        q.Bind(2, static_cast<std::int64_t>(count));
        LeaderboardResult r;
        int rc;
        while ((rc = q.Step()) == SQLITE_ROW) r.rows.push_back({q.Text(0), q.Text(1), q.Int(2)});
        // An error partway drops the rows read so far, so a caller never takes part of a list for
        // the whole.
        if (rc != SQLITE_DONE) return CloudFailure<LeaderboardResult>(db->Error());
        r.status = CloudStatus::Ok;
        return r;
      },
      std::move(done));
}

}  // namespace engine
