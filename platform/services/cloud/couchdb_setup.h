// The server side of the cloud on CouchDB, for the operator's tool (`brickshot cloud setup`,
// `brickshot cloud add-player`): the leaderboard database with its write rule and Mango index, a
// database per player that only the player (and the admins) may read, the player accounts, and
// the first admin of a server that has none. Runs with admin credentials, synchronously (a tool,
// not the game). Running the set-up again brings an existing server up to date, including one
// from before the per-player databases (their progress moves into them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/cloud/http_client.h"

namespace engine {

/// The role every player account carries; only it (and admins) may use the leaderboard.
inline constexpr const char* kPlayerRole = "player";
/// The scores the leaderboard's write rule lets a player post: a level the game can reach.
inline constexpr std::int64_t kLeaderboardMinScore = 1;
inline constexpr std::int64_t kLeaderboardMaxScore = 10000;
/// The highest progress version a player's database takes: one below the 32-bit top, so the
/// version a download stores (the cloud's + 1) still fits.
inline constexpr std::int64_t kMaxProgressVersion = 2147483646;

/// validate_doc_update of the leaderboard: admins write anything; a signed-in player writes only
/// the row whose id is their own user name, with `name` equal to it, a string `board` and a whole
/// `score` from kLeaderboardMinScore to kLeaderboardMaxScore.
std::string CouchDbLeaderboardRule();
/// validate_doc_update of a player's database: an "UpdateID" is a whole number from 0 to
/// kMaxProgressVersion (the database's members, the player alone, are the only writers).
std::string CouchDbProgressRule();

struct CouchDbAdmin {
  std::string url;  ///< the server (a trailing slash is dropped)
  std::string user, password;
  HttpOptions http;
  /// The sites whose pages may use the server (the game in a browser): CORS with credentials,
  /// for exactly these origins. Empty: the server's CORS settings are left as they are.
  std::vector<std::string> corsOrigins;
};

/// Why `origin` cannot be let in through CORS, or empty: an origin is http or https, a host and
/// an optional port, nothing else ("*" would let every site use a player's session).
std::string CorsOriginProblem(const std::string& origin);

struct CouchDbToolResult {
  bool ok = false;
  std::vector<std::string> steps;  ///< one line per step done, for the tool to print
  std::string error;               ///< the step that failed and why (no credential in it)
};

/// Makes the server ready. On a server still open to anyone (no admin yet: a fresh
/// pouchdb-server or CouchDB before 3), `admin` becomes its first admin; on any other server that
/// refuses `admin`, the error says how the first admin is made.
CouchDbToolResult SetUpCouchDb(const CouchDbAdmin& admin);

/// Creates the player account `name` (role kPlayerRole) with `password` and the player's database.
/// An account that exists is left as it is (its password too) and gets its database if missing.
CouchDbToolResult AddCouchDbPlayer(const CouchDbAdmin& admin, const std::string& name, const std::string& password);

}  // namespace engine
