/*
 * Prepares a CouchDB server through its HTTP interface, one blocking request after another.
 * SetUpCouchDb and AddCouchDbPlayer both build an Admin, sign it in with SignInAdmin and then run
 * small helpers that write their outcome into one CouchDbToolResult: a line in `steps` for work
 * done, `error` for the request that stopped the run. The first failure ends the run and leaves
 * `ok` false, with the earlier changes still on the server. The helpers either overwrite what they
 * find or accept that it exists, so a run that stopped halfway is finished by running it again.
 */
#include "platform/services/cloud/couchdb_setup.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/storage/json.h"

namespace engine {

// Builds the JavaScript that CouchDB runs on each write to the leaderboard; a throw refuses the
// write and a plain return accepts it. The order of the checks matters: deletion is accepted only
// after the id check, so players can delete their own row but nobody else's, and a deletion needs
// no name, board or score. The limits are pasted in from the constants, so changing those changes
// both the test and its message, but a server keeps the old rule until the set-up runs again.
std::string CouchDbLeaderboardRule() {
  const std::string lo = std::to_string(kLeaderboardMinScore), hi = std::to_string(kLeaderboardMaxScore);
  return "function (newDoc, oldDoc, userCtx) {\n"
         "  if (userCtx.roles.indexOf('_admin') !== -1) return;\n"
         "  if (!userCtx.name) throw({unauthorized: 'Sign in to write.'});\n"
         "  if (newDoc._id !== userCtx.name) throw({forbidden: 'A player writes only their own row.'});\n"
         "  if (newDoc._deleted) return;\n"
         "  if (newDoc.name !== userCtx.name) throw({forbidden: 'A row carries the name of its writer.'});\n"
         "  if (typeof newDoc.board !== 'string') throw({forbidden: 'A row names its board.'});\n"
         "  var s = newDoc.score;\n"
         "  if (typeof s !== 'number' || s % 1 !== 0 || s < " +
         lo + " || s > " + hi + ") throw({forbidden: 'A score is a level from " + lo + " to " + hi +
         ".'});\n"
         "}";
}

// A document without an UpdateID passes untouched, as does a deletion, so the rule limits one
// field and not the shape of the rest. `v % 1 !== 0` turns away fractions: 3 passes, 3.5 does not.
std::string CouchDbProgressRule() {
  const std::string hi = std::to_string(kMaxProgressVersion);
  return "function (newDoc, oldDoc, userCtx) {\n"
         "  if (userCtx.roles.indexOf('_admin') !== -1) return;\n"
         "  if (newDoc._deleted || !('UpdateID' in newDoc)) return;\n"
         "  var v = newDoc.UpdateID;\n"
         "  if (typeof v !== 'number' || v % 1 !== 0 || v < 0 || v > " +
         hi + ") throw({forbidden: 'UpdateID is a whole number from 0 to " + hi +
         ".'});\n"
         "}";
}

namespace {

// The leaderboard and the players' databases keep their write rule under this same id, so a later
// run replaces the rule instead of adding a second one beside it.
constexpr const char* kRuleDoc = "_design/brickshot";
// The shared progress database of earlier versions; its documents move to the players' own.
constexpr const char* kOldProgressDb = "users";
// The document a player's progress is in (the collection the game names).
constexpr const char* kProgressDoc = "users";
// Both the limit asked of the server and the row count by which ForEachDoc knows the last page, so
// the two must stay equal.
constexpr int kPage = 500;

// The connection and credentials that the helpers share. `anonymous` leaves the credentials out of
// the requests while it is set; SignInAdmin alone switches it, and clears it again before it
// returns.
struct Admin {
  HttpClient http;
  CouchDbAdmin a;
  bool anonymous = false;

  // `path` goes onto the server's address as it is, so it starts with a slash, and names that may
  // hold special characters go through Seg first.
  HttpResponse Send(const std::string& method, const std::string& path, const std::string& body = {}) {
    HttpRequest req;
    req.method = method;
    req.url = a.url + path;
    req.body = body;
    if (!anonymous) {
      req.user = a.user;
      req.password = a.password;
    }
    return http.Send(req);
  }
  std::string Seg(const std::string& text) { return http.Escape(text); }
};

// Turns a failed answer into text for the operator. Status 0 stands for no HTTP answer at all;
// otherwise the server's own reason is added when the body has one, so a 403 whose reason is "no
// access" reads "HTTP 403: no access".
std::string Why(const HttpResponse& r) {
  if (r.status == 0) return "no answer: " + r.error;
  std::string why = "HTTP " + std::to_string(r.status);
  if (std::optional<Json> j = ParseJson(r.body); j && j->is_object() && j->contains("reason") && (*j)["reason"].is_string())
    why += ": " + (*j)["reason"].get<std::string>();
  return why;
}

// CouchDB answers 202 when it has taken a write that not enough of its nodes have confirmed yet,
// which counts as done here.
bool Ok(long status) { return status == 200 || status == 201 || status == 202; }

// Looks for the _admin role in an answer from /_session. A body that does not parse or lacks the
// expected fields counts as no admin, so an unexpected answer never passes for a sign-in.
bool HasAdminRole(const HttpResponse& session) {
  if (session.status != 200) return false;
  std::optional<Json> j = ParseJson(session.body);
  if (!j || !j->is_object() || !j->contains("userCtx") || !(*j)["userCtx"].is_object()) return false;
  const Json& ctx = (*j)["userCtx"];
  if (!ctx.contains("roles") || !ctx["roles"].is_array()) return false;
  for (const Json& role : ctx["roles"])
    if (role == "_admin") return true;
  return false;
}

// The admin signs in; a server with no admin at all takes this one as its first.
bool SignInAdmin(Admin& a, CouchDbToolResult* out) {
  HttpResponse me = a.Send("GET", "/_session");
  if (HasAdminRole(me)) return true;
  if (me.status == 0) {
    out->error = "cannot reach the server: " + me.error;
    return false;
  }
  // The credentials were not accepted as an admin's, so the question is put again without them. A
  // CouchDB with no admin gives everyone the _admin role; only when a nameless caller has it does
  // this go on to create one.
  a.anonymous = true;
  const bool open = HasAdminRole(a.Send("GET", "/_session"));
  if (!open) {
    a.anonymous = false;
    out->error = me.status == 401 ? "the server refused the admin name or password (HTTP 401). A CouchDB 3 server gets its first "
                                    "admin when it is installed (COUCHDB_USER and COUCHDB_PASSWORD, or the [admins] section of "
                                    "local.ini); give that admin's name and password"
                                  : "the admin's sign-in: " + Why(me) + " (the name is not a server admin)";
    return false;
  }
  // Anyone may change a server in this state; the operator's admin closes it. CouchDB 3 keeps
  // its configuration per node, older servers and pouchdb-server at /_config.
  const std::string password = DumpCompact(Json(a.a.password));
  // Still sent without credentials: the account they name does not exist until this request
  // succeeds.
  HttpResponse made = a.Send("PUT", "/_node/_local/_config/admins/" + a.Seg(a.a.user), password);
  if (!Ok(made.status)) made = a.Send("PUT", "/_config/admins/" + a.Seg(a.a.user), password);
  // From here on requests carry the credentials again; once an admin exists, a nameless caller no
  // longer has the rights the later steps need.
  a.anonymous = false;
  if (!Ok(made.status)) {
    out->error = "the server has no admin and would not take " + a.a.user + " as its first: " + Why(made);
    return false;
  }
  out->steps.push_back("the server had no admin, so anyone could change it: made " + a.a.user + " its first admin");
  return true;
}

// CouchDB answers 412 when the database exists already. That is a success with `*created` false,
// so callers can tell a new database from one they found.
bool CreateDb(Admin& a, const std::string& db, bool* created, std::string* error) {
  HttpResponse r = a.Send("PUT", "/" + a.Seg(db));
  *created = r.status == 201 || r.status == 202;
  if (*created || r.status == 412) return true;
  *error = "PUT /" + db + ": " + Why(r);
  return false;
}

// Creates or replaces the document at `path` (below the server) with `body`, keeping its revision.
bool PutReplacing(Admin& a, const std::string& path, Json body, std::string* error) {
  // CouchDB refuses to overwrite a document unless the request names its current revision, so that
  // is read first and put into the body. When the read gives no document the PUT goes out without
  // a revision: it creates the document, or fails and reports why.
  HttpResponse current = a.Send("GET", path);
  if (current.status == 200)
    if (std::optional<Json> j = ParseJson(current.body); j && j->is_object() && j->contains("_rev")) body["_rev"] = (*j)["_rev"];
  HttpResponse r = a.Send("PUT", path, DumpCompact(body));
  if (Ok(r.status)) return true;
  *error = "PUT " + path + ": " + Why(r);
  return false;
}

// Replaces the whole security object. No database admins are named, which leaves that role to the
// server's admins. `members` must name at least one user or role, because CouchDB takes two empty
// lists to mean that everybody may read and write; each caller passes one.
bool PutSecurity(Admin& a, const std::string& db, const Json& members, std::string* error) {
  const Json security = {{"admins", {{"names", Json::array()}, {"roles", Json::array()}}}, {"members", members}};
  HttpResponse s = a.Send("PUT", "/" + a.Seg(db) + "/_security", DumpCompact(security));
  if (Ok(s.status)) return true;
  *error = "PUT /" + db + "/_security: " + Why(s);
  return false;
}

// The player's database, readable and writable by the player alone, with its write rule.
bool EnsurePlayerDb(Admin& a, const std::string& name, CouchDbToolResult* out) {
  const std::string db = CouchDbPlayerDb(name);
  bool created = false;
  if (!CreateDb(a, db, &created, &out->error)) return false;
  // Members and rule are written for a database that existed as well as for a new one, so one left
  // half set up is completed, and a changed rule reaches the players who already have a database.
  if (!PutSecurity(a, db, {{"names", Json::array({name})}, {"roles", Json::array()}}, &out->error)) return false;
  if (!PutReplacing(a, "/" + a.Seg(db) + "/" + kRuleDoc, {{"validate_doc_update", CouchDbProgressRule()}}, &out->error))
    return false;
  if (created) out->steps.push_back("created the database " + db + " of " + name + " (only they and the admins read it)");
  return true;
}

// Every document of `db` but the design documents, a page at a time (a large server's lists do
// not fit one answer).
bool ForEachDoc(Admin& a, const std::string& db, const std::function<bool(const Json&)>& each, std::string* error) {
  // The id of the last row seen, where the next page starts. With 1200 documents the pages hold
  // 500, 500 and 200 rows, and the short one ends the loop; with exactly 1000 a third, empty page
  // ends it.
  std::string after;
  for (;;) {
    std::string path = "/" + a.Seg(db) + "/_all_docs?include_docs=true&limit=" + std::to_string(kPage);
    // `startkey` includes the row it names, so `skip=1` drops the one already handled. The key has
    // to be JSON, hence the quoting before the escaping.
    if (!after.empty()) path += "&skip=1&startkey=" + a.Seg(DumpCompact(Json(after)));
    HttpResponse r = a.Send("GET", path);
    std::optional<Json> j = r.status == 200 ? ParseJson(r.body) : std::nullopt;
    if (!j || !j->is_object() || !j->contains("rows") || !(*j)["rows"].is_array()) {
      *error = "GET /" + db + "/_all_docs: " + (r.status == 200 ? std::string("the answer is not a list") : Why(r));
      return false;
    }
    const Json& rows = (*j)["rows"];
    for (const Json& row : rows) {
      if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) continue;
      after = row["id"].get<std::string>();
      // `after` has moved on already, so a row passed over here still advances the paging;
      // otherwise a page ending in design documents would be partly read again.
      if (after.rfind("_design/", 0) == 0 || !row.contains("doc") || !row["doc"].is_object()) continue;
      // A false from `each` stops the walk without touching `*error`: the callback has to set the
      // message itself. Both callbacks here write to the same out->error that is passed as
      // `error`.
      if (!each(row["doc"])) return false;
    }
    if (rows.size() < static_cast<std::size_t>(kPage)) return true;
  }
}

// Progress kept in the shared database of earlier versions, where every player could read it,
// moves to each player's own; then only admins may read the old one.
bool MoveOldProgress(Admin& a, CouchDbToolResult* out) {
  HttpResponse info = a.Send("GET", std::string("/") + kOldProgressDb);
  // No shared database means there is nothing to move, as on a new server.
  if (info.status == 404) return true;
  if (info.status != 200) {
    out->error = std::string("GET /") + kOldProgressDb + ": " + Why(info);
    return false;
  }
  int moved = 0;
  const bool ok = ForEachDoc(
      a, kOldProgressDb,
      [&](const Json& doc) {
        // In the shared database a document's id is the player's name, which decides whose
        // database it goes to.
        const std::string name = doc["_id"].get<std::string>();
        if (!EnsurePlayerDb(a, name, out)) return false;
        const std::string path = "/" + a.Seg(CouchDbPlayerDb(name)) + "/" + kProgressDoc;
        // This also makes the move repeatable: after a failure partway, the next run passes over
        // the players already done. `moved` therefore counts the copies made in this run only.
        if (a.Send("GET", path).status == 200) return true;  // the player's own copy is newer
        Json body = doc;
        // Both fields belong to the old place. The id there is the player's name while the new
        // document is called kProgressDoc, and a revision from another database would make CouchDB
        // answer with a conflict.
        body.erase("_id");
        body.erase("_rev");
        HttpResponse put = a.Send("PUT", path, DumpCompact(body));
        if (!Ok(put.status)) {
          out->error = "PUT " + path + ": " + Why(put);
          return false;
        }
        ++moved;
        return true;
      },
      &out->error);
  if (!ok) return false;
  // Comes after the whole walk, so a move that failed leaves the old database's access as it was.
  if (!PutSecurity(a, kOldProgressDb, {{"names", Json::array()}, {"roles", Json::array({"_admin"})}}, &out->error)) return false;
  out->steps.push_back("moved " + std::to_string(moved) + " players' progress from " + kOldProgressDb +
                       " into their own databases; " + kOldProgressDb +
                       " is now readable by admins only (delete it when you like)");
  return true;
}

// One configuration value, where CouchDB 3 keeps it (per node) or else where older servers and
// pouchdb-server do.
bool PutConfig(Admin& a, const std::string& section, const std::string& key, const std::string& value, std::string* error) {
  // Tries the per-node address first and, on any failure, the older one. If both fail, the error
  // gives the answer to the second request.
  const std::string path = "/" + a.Seg(section) + "/" + a.Seg(key);
  const std::string body = DumpCompact(Json(value));
  HttpResponse r = a.Send("PUT", "/_node/_local/_config" + path, body);
  if (!Ok(r.status)) r = a.Send("PUT", "/_config" + path, body);
  if (Ok(r.status)) return true;
  *error = "PUT _config" + path + ": " + Why(r);
  return false;
}

// CORS with credentials for exactly `origins`: the browser then lets those pages sign in and
// keep the session cookie, and no other site's page.
bool PutCors(Admin& a, const std::vector<std::string>& origins, CouchDbToolResult* out) {
  std::string list;
  // Two origins become one string with a comma and a space between them. CorsOriginProblem turns
  // away commas inside an origin, so each entry stays one origin in the server's list.
  for (const std::string& o : origins) list += (list.empty() ? "" : ", ") + o;
  struct Value {
    const char* section;
    const char* key;
    std::string value;
  };
  // CouchDB 3 reads enable_cors from [chttpd], earlier servers and pouchdb-server from [httpd].
  const Value values[] = {{"chttpd", "enable_cors", "true"},
                          {"httpd", "enable_cors", "true"},
                          {"cors", "origins", list},
                          {"cors", "credentials", "true"},
                          {"cors", "methods", "GET, PUT, POST, HEAD, DELETE"},
                          {"cors", "headers", "accept, authorization, content-type, origin, referer"}};
  // The values are saved one by one; a failure leaves the earlier ones in force, and the next run
  // writes all of them again.
  for (const Value& v : values) {
    if (!PutConfig(a, v.section, v.key, v.value, &out->error)) return false;
  }
  out->steps.push_back("let pages from " + list + " use the server (CORS, with the session cookie)");
  return true;
}

}  // namespace

// Cuts the origin into scheme, host and the text after the host, then checks each part. For the
// rest "[::1]:8080", hostEnd is 4, the host is "::1" and `after` is ":8080"; for "host:80" the
// same cut gives "host" and ":80". The scheme must be in lower case.
std::string CorsOriginProblem(const std::string& origin) {
  const std::string bad = "cloud: the origin '" + origin + "' ";
  std::string rest;
  if (origin.rfind("https://", 0) == 0) rest = origin.substr(8);
  else if (origin.rfind("http://", 0) == 0) rest = origin.substr(7);
  else return bad + "is not http://HOST[:PORT] or https://HOST[:PORT]";
  // The host: a name or IPv4 address, or an IPv6 address in brackets; then an optional port.
  const bool bracketed = !rest.empty() && rest[0] == '[';
  const std::size_t hostEnd = bracketed ? rest.find(']') : rest.find(':');
  if (bracketed && hostEnd == std::string::npos) return bad + "has an IPv6 address without its ']'";
  // Without a colon hostEnd is npos, so the whole rest is taken as the host and `after` is empty.
  const std::string host = bracketed ? rest.substr(1, hostEnd - 1) : rest.substr(0, hostEnd);
  const std::string after = hostEnd == std::string::npos ? "" : rest.substr(bracketed ? hostEnd + 1 : hostEnd);
  // Takes unsigned char because std::isalnum is undefined for negative values, which bytes above
  // 127 can be as plain char. A slash is not in the set, so even a single one at the end of the
  // origin is refused.
  const auto hostChar = [&](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || (bracketed && c == ':'); };
  if (host.empty() || !std::all_of(host.begin(), host.end(), hostChar))
    return bad + "has no plain host name or address (no path, spaces, commas or '*')";
  const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
  // The size counts the colon, so 2 to 6 means one to five digits: ":" alone and ":123456" both
  // fail.
  if (!after.empty() &&
      (after[0] != ':' || after.size() < 2 || after.size() > 6 || !std::all_of(after.begin() + 1, after.end(), digit)))
    return bad + "has something after its host that is not a port";
  return {};
}

CouchDbToolResult SetUpCouchDb(const CouchDbAdmin& admin) {
  CouchDbToolResult out;
  // Checked before anything changes: an origin list is written into the server's configuration.
  for (const std::string& o : admin.corsOrigins) {
    if (std::string problem = CorsOriginProblem(o); !problem.empty()) {
      out.error = std::move(problem);
      return out;
    }
  }
  // Admin holds its own copy of the settings, so trimming the slashes below leaves the caller's
  // `admin` as it was. They have to go because each path brings its own leading slash.
  Admin a{HttpClient(admin.http, nullptr), admin};
  while (!a.a.url.empty() && a.a.url.back() == '/') a.a.url.pop_back();
  if (!SignInAdmin(a, &out)) return out;

  const std::string board = CouchDbCloud::kLeaderboardDb;
  bool created = false;
  if (!CreateDb(a, board, &created, &out.error)) return out;
  out.steps.push_back(created ? "created the database " + board : "the database " + board + " exists");
  if (!PutReplacing(a, "/" + board + "/" + kRuleDoc, {{"validate_doc_update", CouchDbLeaderboardRule()}}, &out.error)) return out;
  out.steps.push_back("set the write rule of " + board + " (own row, own name, levels " + std::to_string(kLeaderboardMinScore) +
                      " to " + std::to_string(kLeaderboardMaxScore) + ")");
  if (!PutSecurity(a, board, {{"names", Json::array()}, {"roles", Json::array({kPlayerRole})}}, &out.error)) return out;
  out.steps.push_back("let the role " + std::string(kPlayerRole) + " use " + board);
  // The board comes first in the index, so the rows of one board lie together in order of score
  // and the top of a board can be read without sorting. CouchDB also answers 200 when the same
  // index exists, so repeating the request does no harm.
  const Json index = {{"index", {{"fields", Json::array({"board", "score"})}}},
                      {"ddoc", CouchDbCloud::kScoreIndexDoc},
                      {"name", CouchDbCloud::kScoreIndexName},
                      {"type", "json"}};
  HttpResponse r = a.Send("POST", "/" + board + "/_index", DumpCompact(index));
  if (!Ok(r.status)) {
    out.error = "POST /" + board + "/_index: " + Why(r);
    return out;
  }
  out.steps.push_back("made the leaderboard's index by board and score");

  if (!MoveOldProgress(a, &out)) return out;
  // Accounts made by hand, or before this version, get their databases too.
  int players = 0;
  const bool ok = ForEachDoc(
      a, "_users",
      [&](const Json& user) {
        const auto name = user.find("name"), roles = user.find("roles");
        // Returning true passes over this account and carries on; a user document without a usable
        // name or role list does not stop the set-up.
        if (name == user.end() || !name->is_string() || roles == user.end() || !roles->is_array()) return true;
        bool player = false;
        for (const Json& role : *roles) player = player || role == kPlayerRole;
        if (!player) return true;
        // Counts the player accounts found, not the databases created now.
        ++players;
        return EnsurePlayerDb(a, name->get<std::string>(), &out);
      },
      &out.error);
  if (!ok) return out;
  out.steps.push_back(std::to_string(players) + " player accounts, each with its own database");
  if (!admin.corsOrigins.empty() && !PutCors(a, admin.corsOrigins, &out)) return out;
  // The only place in this function that sets `ok`, so it means that every step above went
  // through.
  out.ok = true;
  return out;
}

CouchDbToolResult AddCouchDbPlayer(const CouchDbAdmin& admin, const std::string& name, const std::string& password) {
  CouchDbToolResult out;
  if (name.empty() || password.empty()) {
    out.error = "a player needs a name and a password";
    return out;
  }
  Admin a{HttpClient(admin.http, nullptr), admin};
  while (!a.a.url.empty() && a.a.url.back() == '/') a.a.url.pop_back();
  if (!SignInAdmin(a, &out)) return out;

  // CouchDB requires the id of a user document to be this prefix followed by the user's name.
  const std::string path = "/_users/" + a.Seg("org.couchdb.user:" + name);
  const Json account = {{"name", name}, {"password", password}, {"roles", Json::array({kPlayerRole})}, {"type", "user"}};
  // Sent without a revision, so CouchDB answers 409 for an existing account instead of overwriting
  // it.
  HttpResponse r = a.Send("PUT", path, DumpCompact(account));
  if (Ok(r.status)) out.steps.push_back("created the player account " + name);
  else if (r.status == 409) out.steps.push_back("the account " + name + " exists; its password is left as it was");
  else {
    out.error = "PUT " + path + ": " + Why(r);
    return out;
  }
  // Runs for a new and an existing account alike, so if this step fails, repeating the command
  // finds the account and adds the database.
  if (!EnsurePlayerDb(a, name, &out)) return out;
  out.ok = true;
  return out;
}

}  // namespace engine
