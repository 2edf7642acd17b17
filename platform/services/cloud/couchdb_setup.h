// The server side of the cloud on CouchDB, set up by `brickshot cloud setup`: the databases
// "users" and "leaderboard", their write rule, who may use them, and the leaderboard's Mango
// index. Runs with admin credentials, synchronously (a tool, not the game). Running it again
// brings an existing server up to date.
#pragma once
#include <string>
#include <vector>

#include "platform/services/cloud/http_client.h"

namespace engine {

/// The role every player account carries; only it (and admins) may use the game's databases.
inline constexpr const char* kPlayerRole = "player";

/// validate_doc_update of both databases: admins write anything; a signed-in player writes only
/// the document whose id is their own user name; nobody else writes.
const char* CouchDbValidateFunction();

struct CouchDbSetupResult {
  bool ok = false;
  std::vector<std::string> steps;  ///< one line per step done, for the tool to print
  std::string error;               ///< the step that failed and why (no credential in it)
};

CouchDbSetupResult SetUpCouchDb(const std::string& url, const std::string& adminUser, const std::string& adminPassword,
                                const HttpOptions& http);

}  // namespace engine
