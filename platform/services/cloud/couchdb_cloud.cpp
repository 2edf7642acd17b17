/*
 * Turns each cloud request into a job for one worker, where a shared Session talks HTTP to
 * CouchDB, and passes the result to the caller's completion. The public methods copy their
 * arguments into the job; the job calls the Session, whose Get and Put go through Send, which
 * signs in when needed. The Session's cookie carries the login from job to job, and its revision
 * map links a read to the write that follows it. Jobs borrow the Session by raw pointer, so it
 * must outlive the worker.
 */
#include "platform/services/cloud/couchdb_cloud.h"

#include <optional>
#include <span>
#include <utility>

#include "platform/services/cloud/worker.h"
#include "platform/storage/hex.h"

namespace engine {

namespace {

// Status 0 stands for a request that got no HTTP answer; only then does the client's own error
// text say what happened.
std::string Describe(const HttpResponse& r) {
  if (r.status == 0) return "no answer: " + r.error;
  return "HTTP " + std::to_string(r.status);
}

// CouchDB answers 201 for a stored document and 202 for one accepted before enough nodes confirmed
// it; both count as written.
bool Created(long status) { return status == 201 || status == 202; }

// ": " and the server's own reason, when it gave one (a write rule's refusal says why).
std::string Reason(const HttpResponse& r) {
  // An answer that is not a JSON object, or has no text reason, gives an empty string, so the
  // caller can append the result unconditionally.
  std::optional<Json> j = ParseJson(r.body);
  if (!j || !j->is_object()) return {};
  const auto reason = j->find("reason");
  return reason != j->end() && reason->is_string() ? ": " + reason->get<std::string>() : std::string();
}

// A 404 about the database (CouchDB: "Database does not exist.", pouchdb-server: "no_db_file"),
// not about a document in it.
bool NoDatabase(const HttpResponse& r) {
  // When the body cannot be read this says false, and the caller then treats the 404 as a missing
  // document.
  std::optional<Json> j = ParseJson(r.body);
  if (!j || !j->is_object()) return false;
  const auto reason = j->find("reason");
  if (reason == j->end() || !reason->is_string()) return false;
  const std::string why = reason->get<std::string>();
  return why == "no_db_file" || why.find("Database does not exist") != std::string::npos;
}

}  // namespace

// Example: "bob" is the bytes 62 6f 62, so its database is "userdb-626f62".
std::string CouchDbPlayerDb(const std::string& name) {
  return "userdb-" + HexLower(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// Login and revision state shared by the jobs. No lock guards it, because after construction only
// jobs on the worker touch it.
struct CouchDbCloud::Session {
  CouchDbConfig config;
  HttpClient http;
  std::string cookie;                       // AuthSession value; never logged
  std::string userName;                     // who the cookie belongs to
  std::map<std::string, std::string> revs;  // "db/id" -> last revision seen

  // `http` is built from the member `config`, as `c` has already been moved from; this needs
  // `config` declared before `http`. Trailing slashes go so that Url can add its own.
  Session(CouchDbConfig c, const std::atomic<bool>* stop) : config(std::move(c)), http(config.http, stop) {
    while (!config.url.empty() && config.url.back() == '/') config.url.pop_back();
  }

  // Both parts are escaped, so a slash inside an id cannot split the path. Without an id this is
  // the database's own URL, which TopScores extends.
  std::string Url(const std::string& db, const std::string& id = {}) {
    std::string u = config.url + "/" + http.Escape(db);
    if (!id.empty()) u += "/" + http.Escape(id);
    return u;
  }

  // POST /_session. Empty on success, else why not.
  std::string SignIn() {
    if (config.url.empty()) return "no cloud-url is set";
    if (config.user.empty()) return "no cloud-user is set";
    Json body = Json::object();
    body["name"] = config.user;
    body["password"] = config.password;
    HttpRequest req;
    req.method = "POST";
    req.url = config.url + "/_session";
    req.body = DumpCompact(body);
    HttpResponse r = http.Send(req);
    if (r.status == 401) return "the server refused the name or password (HTTP 401)";
    if (r.status != 200) return "sign-in: " + Describe(r);
    std::optional<Json> answer = ParseJson(r.body);
    // A 200 alone is not enough: without the session cookie no later request could be
    // authenticated.
    if (!answer || !answer->is_object() || r.authSession.empty()) return "sign-in: the server's answer is not a session";
    cookie = std::move(r.authSession);
    const auto name = answer->find("name");
    // The server's spelling of the name wins over the configured one, since it becomes the user id
    // and the key of the leaderboard row.
    userName = name != answer->end() && name->is_string() ? name->get<std::string>() : config.user;
    return {};
  }

  // One request with the session; signs in first when there is none, and again once on a 401
  // (the cookie ran out).
  HttpResponse Send(HttpRequest req, std::string* signInError) {
    // When sign-in fails the returned response is blank and only `signInError` tells why, so
    // callers must check that string before the status.
    if (cookie.empty()) {
      if (std::string e = SignIn(); !e.empty()) {
        *signInError = std::move(e);
        return {};
      }
    }
    req.cookie = cookie;
    HttpResponse r = http.Send(req);
    if (r.status != 401) return r;
    // Dropped before signing in again, so that if this fails the next request starts with a fresh
    // sign-in instead of the expired cookie.
    cookie.clear();
    if (std::string e = SignIn(); !e.empty()) {
      *signInError = std::move(e);
      return {};
    }
    req.cookie = cookie;
    // A second 401 goes back to the caller as it is, which keeps this from looping.
    return http.Send(req);
  }

  // GET of one document: the body, or NotFound, or Failed.
  CloudReadResult Get(const std::string& db, const std::string& id) {
    HttpRequest req;
    req.url = Url(db, id);
    std::string signIn;
    HttpResponse r = Send(req, &signIn);
    if (!signIn.empty()) return CloudFailure<CloudReadResult>(signIn);
    CloudReadResult out;
    // Must come before the plain 404 below, or a player whose database was never created would
    // look like one with no saved document yet.
    if (r.status == 404 && NoDatabase(r))
      return CloudFailure<CloudReadResult>("read: the server has no database " + db +
                                           " (an operator adds the player with brickshot cloud add-player)");
    if (r.status == 404) {
      // With the old revision forgotten, the next Put sends none and so creates the document.
      revs.erase(db + "/" + id);
      out.status = CloudStatus::NotFound;
      return out;
    }
    if (r.status != 200) return CloudFailure<CloudReadResult>("read: " + Describe(r));
    if (r.body.size() > kMaxDocumentBytes)
      return CloudFailure<CloudReadResult>("read: the document is longer than " + std::to_string(kMaxDocumentBytes) + " bytes");
    std::optional<Json> doc = ParseJson(r.body);
    if (!doc || !doc->is_object()) {
      out.status = CloudStatus::Unreadable;
      out.error = "read: the document is not a JSON object";
      return out;
    }
    const auto rev = doc->find("_rev");
    // Taken before the loop below strips the underscore members, `_rev` among them; Put needs it
    // to replace this version.
    if (rev != doc->end() && rev->is_string()) revs[db + "/" + id] = rev->get<std::string>();
    // The server's own members are not the caller's business.
    for (auto it = doc->begin(); it != doc->end();) {
      // Erasing returns the iterator to the next member, so the loop advances by itself only when
      // it keeps one.
      if (!it.key().empty() && it.key()[0] == '_') it = doc->erase(it);
      else ++it;
    }
    out.status = CloudStatus::Ok;
    out.document = std::move(*doc);
    return out;
  }

  // PUT of the whole document with the revision last seen; a 409 re-reads it once.
  CloudWriteResult Put(const std::string& db, const std::string& id, const Json& document) {
    const std::string key = db + "/" + id;
    // Example: the map holds revision 1 while the server is at 2. The first PUT gets a 409, Get
    // stores revision 2, and the second PUT sends it and succeeds unless yet another writer came
    // between.
    for (int attempt = 0; attempt < 2; ++attempt) {
      Json body = document;
      // A `_rev` in the caller's document is ignored; only the map decides. With no entry the PUT
      // is a creation, which the server refuses with a 409 if the document exists.
      body.erase("_rev");
      if (auto it = revs.find(key); it != revs.end()) body["_rev"] = it->second;
      HttpRequest req;
      req.method = "PUT";
      req.url = Url(db, id);
      req.body = DumpCompact(body);
      std::string signIn;
      HttpResponse r = Send(req, &signIn);
      if (!signIn.empty()) return CloudFailure<CloudWriteResult>(signIn);
      if (Created(r.status)) {
        std::optional<Json> answer = ParseJson(r.body);
        if (answer && answer->is_object()) {
          const auto rev = answer->find("rev");
          // Remembering the new revision lets the next write succeed without a read. If the answer
          // names none, the outdated entry is dropped and the next write learns the current one
          // through the 409 path.
          if (rev != answer->end() && rev->is_string()) revs[key] = rev->get<std::string>();
          else revs.erase(key);
        }
        CloudWriteResult ok;
        ok.status = CloudStatus::Ok;
        return ok;
      }
      if (r.status == 404 && NoDatabase(r))
        return CloudFailure<CloudWriteResult>("write: the server has no database " + db +
                                              " (an operator adds the player with brickshot cloud add-player)");
      // Only a conflict on the first attempt is worth a retry; any other status, or a second
      // conflict, ends here as a failure.
      if (r.status != 409 || attempt == 1) {
        if (r.status == 403) return CloudFailure<CloudWriteResult>("write: the server forbids it (HTTP 403" + Reason(r) + ")");
        return CloudFailure<CloudWriteResult>("write: " + Describe(r));
      }
      CloudReadResult current = Get(db, id);  // learns the revision, or that there is none
      // NotFound is no reason to stop: the document was deleted meanwhile, Get has erased its
      // revision, and the second attempt creates it.
      if (current.status == CloudStatus::Failed) return CloudFailure<CloudWriteResult>(current.error);
    }
    return CloudFailure<CloudWriteResult>("write: conflict");
  }
};

// The worker is made first because the Session's HTTP client takes the worker's stop flag.
CouchDbCloud::CouchDbCloud(CouchDbConfig config) : worker_(std::make_unique<Worker>()) {
  session_ = std::make_unique<Session>(std::move(config), worker_->stopFlag());
}

// Ends the worker while `session_` still exists, since its jobs hold a raw pointer to the Session.
CouchDbCloud::~CouchDbCloud() { worker_.reset(); }

void CouchDbCloud::SignInWithGameServicesCode(const std::string&, SignInDone done) {
  Session* s = session_.get();
  RunOnWorker<CloudSignInResult>(
      *worker_,
      [s] {
        // Forces a real sign-in and leaves no earlier session in use if it fails.
        s->cookie.clear();
        if (std::string e = s->SignIn(); !e.empty()) return CloudFailure<CloudSignInResult>(e);
        CloudSignInResult r;
        r.status = CloudStatus::Ok;
        r.user = {s->userName, s->userName};
        return r;
      },
      std::move(done));
}

void CouchDbCloud::SignInWithApple(const AppleCloudCredential&, SignInDone done) {
  // Even this fixed refusal goes through the worker, so the completion runs later and not inside
  // the call, as CloudBackend promises.
  RunOnWorker<CloudSignInResult>(
      *worker_, [] { return CloudFailure<CloudSignInResult>("CouchDB has no Apple sign-in"); }, std::move(done));
}

void CouchDbCloud::ReadDocument(const std::string& collection, const std::string& id, ReadDone done) {
  Session* s = session_.get();
  // The strings are captured by value, because the caller's may be gone by the time the job runs.
  RunOnWorker<CloudReadResult>(
      *worker_, [s, collection, id] { return s->Get(CouchDbPlayerDb(id), collection); }, std::move(done));
}

void CouchDbCloud::WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) {
  Session* s = session_.get();
  RunOnWorker<CloudWriteResult>(
      *worker_,
      [s, collection, id, document] {
        // Put removes and sets members by key, which needs an object.
        if (!document.is_object()) return CloudFailure<CloudWriteResult>("a document must be a JSON object");
        return s->Put(CouchDbPlayerDb(id), collection, document);
      },
      std::move(done));
}

// The row's name is the account's, whatever the caller asks: the server refuses any other.
void CouchDbCloud::PostScore(const std::string& board, const std::string&, std::int64_t score, WriteDone done) {
  Session* s = session_.get();
  RunOnWorker<CloudWriteResult>(
      *worker_,
      [s, board, score] {
        // Send would sign in by itself, but the row's id comes from `userName`, which is empty
        // until a sign-in has succeeded.
        if (s->cookie.empty()) {
          if (std::string e = s->SignIn(); !e.empty()) return CloudFailure<CloudWriteResult>(e);
        }
        // The player's own document: the server lets nobody else write it.
        const std::string playerId = s->userName;
        // This read serves twice: it gives the score to compare with, and it stores the revision
        // that Put sends below.
        CloudReadResult current = s->Get(kLeaderboardDb, playerId);
        if (current.status == CloudStatus::Failed) return CloudFailure<CloudWriteResult>(current.error);
        if (current.status == CloudStatus::Ok) {
          const Json& d = current.document;
          const auto b = d.find("board"), sc = d.find("score");
          // Example: with 900 kept on this board, posting 850 or 900 returns Ok without a write,
          // while 901 goes on to Put. A row for another board, or one without an integer score,
          // does not hold the new score back.
          if (b != d.end() && *b == board && sc != d.end() && sc->is_number_integer() && sc->get<std::int64_t>() >= score) {
            CloudWriteResult kept;
            kept.status = CloudStatus::Ok;
            return kept;
          }
        }
        Json doc = Json::object();
        doc["board"] = board;
        doc["name"] = playerId;
        doc["score"] = score;
        return s->Put(kLeaderboardDb, playerId, doc);
      },
      std::move(done));
}

void CouchDbCloud::TopScores(const std::string& board, int count, LeaderboardDone done) {
  Session* s = session_.get();
  RunOnWorker<LeaderboardResult>(
      *worker_,
      [s, board, count] {
        Json q = Json::object();
        // Naming both indexed fields here, and sorting both in the same direction, lets the Mango
        // index serve the query. The lower bound also leaves negative scores out of the list.
        q["selector"] = {{"board", board}, {"score", {{"$gte", 0}}}};
        q["sort"] = Json::array({Json{{"board", "desc"}}, Json{{"score", "desc"}}});
        q["limit"] = count;
        q["use_index"] = Json::array({kScoreIndexDoc, kScoreIndexName});
        HttpRequest req;
        req.method = "POST";
        req.url = s->Url(kLeaderboardDb) + "/_find";
        req.body = DumpCompact(q);
        std::string signIn;
        HttpResponse r = s->Send(req, &signIn);
        if (!signIn.empty()) return CloudFailure<LeaderboardResult>(signIn);
        if (r.status != 200) return CloudFailure<LeaderboardResult>("leaderboard: " + Describe(r));
        std::optional<Json> answer = ParseJson(r.body);
        if (!answer || !answer->is_object() || !answer->contains("docs") || !(*answer)["docs"].is_array())
          return CloudFailure<LeaderboardResult>("leaderboard: the answer is not a list of documents");
        LeaderboardResult out;
        for (const Json& d : (*answer)["docs"]) {
          if (!d.is_object()) continue;
          // The id is the name the server checked against the writer; a row's own name field may
          // predate that rule.
          const auto id = d.find("_id"), sc = d.find("score");
          // Malformed rows are skipped rather than failing the whole list, so the result can hold
          // fewer than `count` rows.
          if (id == d.end() || !id->is_string() || sc == d.end() || !sc->is_number_integer()) continue;
          out.rows.push_back({id->get<std::string>(), id->get<std::string>(), sc->get<std::int64_t>()});
        }
        out.status = CloudStatus::Ok;
        return out;
      },
      std::move(done));
}

}  // namespace engine
