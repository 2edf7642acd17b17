/*
 * Prepares a CouchDB server through a run of blocking admin HTTP requests. For both databases in
 * turn it creates the database, stores the validation function in a design document and sets the
 * access list; the leaderboard's index comes last because its database must exist by then. The
 * first step that fails ends the run, with the failed request in error and the finished steps
 * still listed. A database that already exists counts as success, so a run that stopped halfway
 * can simply be repeated.
 */
#include "platform/services/cloud/couchdb_setup.h"

#include <optional>

#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/storage/json.h"

namespace engine {

// CouchDB runs this on each document write, and a throw rejects the write. The admin test comes
// first because the id test would refuse an admin too: the user p1 may write the document p1 but
// not p2.
const char* CouchDbValidateFunction() {
  return "function (newDoc, oldDoc, userCtx) {\n"
         "  if (userCtx.roles.indexOf('_admin') !== -1) return;\n"
         "  if (!userCtx.name) throw({unauthorized: 'Sign in to write.'});\n"
         "  if (newDoc._id !== userCtx.name) throw({forbidden: 'A player writes only their own document.'});\n"
         "}";
}

namespace {

constexpr const char* kRuleDoc = "_design/brickshot";

struct Admin {
  HttpClient http;
  std::string url, user, password;

  HttpResponse Send(const std::string& method, const std::string& path, const std::string& body = {}) {
    HttpRequest req;
    req.method = method;
    req.url = url + path;
    req.body = body;
    req.user = user;
    req.password = password;
    return http.Send(req);
  }
};

// Status 0 means no HTTP response arrived, so the transport's error is used; otherwise the
// server's JSON reason is added when there is one.
std::string Why(const HttpResponse& r) {
  if (r.status == 0) return "no answer: " + r.error;
  std::string why = "HTTP " + std::to_string(r.status);
  if (std::optional<Json> j = ParseJson(r.body); j && j->is_object() && j->contains("reason") && (*j)["reason"].is_string())
    why += ": " + (*j)["reason"].get<std::string>();
  return why;
}

// Creates or replaces `doc` (a path below the server) with `body`, keeping its revision.
bool PutReplacing(Admin& a, const std::string& path, Json body, std::string* error) {
  // CouchDB refuses to overwrite a document unless the body names its current revision. When the
  // GET finds nothing, the body goes out without one and the PUT creates the document.
  HttpResponse current = a.Send("GET", path);
  if (current.status == 200)
    if (std::optional<Json> j = ParseJson(current.body); j && j->is_object() && j->contains("_rev")) body["_rev"] = (*j)["_rev"];
  HttpResponse r = a.Send("PUT", path, DumpCompact(body));
  if (r.status == 201 || r.status == 202 || r.status == 200) return true;
  *error = "PUT " + path + ": " + Why(r);
  return false;
}

}  // namespace

CouchDbSetupResult SetUpCouchDb(const std::string& url, const std::string& adminUser, const std::string& adminPassword,
                                const HttpOptions& http) {
  CouchDbSetupResult out;
  Admin a{HttpClient(http, nullptr), url, adminUser, adminPassword};
  while (!a.url.empty() && a.url.back() == '/') a.url.pop_back();

  for (const char* db : {"users", CouchDbCloud::kLeaderboardDb}) {
    const std::string path = std::string("/") + db;
    HttpResponse r = a.Send("PUT", path);
    // 202 means a cluster accepted the request without a full quorum yet; 412 means the database
    // is already there.
    if (r.status == 201 || r.status == 202) out.steps.push_back(std::string("created the database ") + db);
    else if (r.status == 412) out.steps.push_back(std::string("the database ") + db + " exists");
    else {
      out.error = "PUT " + path + ": " + Why(r);
      return out;
    }
    Json rule = {{"validate_doc_update", CouchDbValidateFunction()}};
    if (!PutReplacing(a, path + "/" + kRuleDoc, rule, &out.error)) return out;
    out.steps.push_back(std::string("set the write rule of ") + db);
    // Naming a member role closes the database to everyone without it; the empty admins lists
    // leave administration to the server's own admins.
    Json security = {{"admins", {{"names", Json::array()}, {"roles", Json::array()}}},
                     {"members", {{"names", Json::array()}, {"roles", Json::array({kPlayerRole})}}}};
    HttpResponse s = a.Send("PUT", path + "/_security", DumpCompact(security));
    if (s.status != 200 && s.status != 201) {
      out.error = "PUT " + path + "/_security: " + Why(s);
      return out;
    }
    out.steps.push_back(std::string("let the role ") + kPlayerRole + " use " + db);
  }

  // Board comes before score so that one board's entries lie together, already ordered by score.
  Json index = {{"index", {{"fields", Json::array({"board", "score"})}}},
                {"ddoc", CouchDbCloud::kScoreIndexDoc},
                {"name", CouchDbCloud::kScoreIndexName},
                {"type", "json"}};
  HttpResponse r = a.Send("POST", std::string("/") + CouchDbCloud::kLeaderboardDb + "/_index", DumpCompact(index));
  if (r.status != 200 && r.status != 201) {
    out.error = "POST /leaderboard/_index: " + Why(r);
    return out;
  }
  out.steps.push_back("made the leaderboard's index by board and score");
  out.ok = true;
  return out;
}

}  // namespace engine
