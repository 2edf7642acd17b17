// CouchDbCloud: the cloud back-end on a CouchDB server (or anything that speaks its HTTP API).
// Sign-in is a `_session` with the name and password from the settings; the session cookie is
// sent with every request, and a 401 signs in again once. A player's documents live in their own
// database, `userdb-` and the name's UTF-8 in hex (CouchDB's per-user pattern), whose only member
// is the player: document `collection` of database CouchDbPlayerDb(id), so nobody but the player
// and the admins can read their progress. Documents are replaced whole with the revision last
// seen; a 409 (someone else wrote first) re-reads the revision once and tries again. The
// leaderboard is the database "leaderboard", one document per player (id = user name) holding
// their best score, read back best first through a Mango index; the name shown is that id, the
// one the server checked.
//
// Nothing assumes a single node: revisions are opaque, every write may meet a 409, and the
// cookie is the cluster's. The user id is the server's user name. Credentials, cookies and
// bodies are never logged.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/services/cloud/cloud_backend.h"
#include "platform/services/cloud/http_client.h"

namespace engine {

class Worker;

/// The database of the player named `name`: "userdb-" and the name's UTF-8 bytes in lowercase
/// hex (user names may hold what database names may not).
std::string CouchDbPlayerDb(const std::string& name);

struct CouchDbConfig {
  std::string url;  ///< the server, e.g. https://couch.example.org:6984 (no trailing slash needed)
  std::string user;
  std::string password;
  HttpOptions http;
};

class CouchDbCloud final : public CloudBackend {
 public:
  static constexpr const char* kLeaderboardDb = "leaderboard";
  /// Where `brickshot cloud setup` puts the leaderboard's index.
  static constexpr const char* kScoreIndexDoc = "brickshot-scores";
  static constexpr const char* kScoreIndexName = "by-board-score";

  explicit CouchDbCloud(CouchDbConfig config);
  ~CouchDbCloud() override;

  const char* Kind() const override { return "couchdb"; }
  /// CouchDB knows no game services: the code is not sent, the settings' account signs in.
  void SignInWithGameServicesCode(const std::string& serverAuthCode, SignInDone done) override;
  void SignInWithApple(const AppleCloudCredential& credential, SignInDone done) override;
  void ReadDocument(const std::string& collection, const std::string& id, ReadDone done) override;
  void WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) override;
  void PostScore(const std::string& board, const std::string& name, std::int64_t score, WriteDone done) override;
  void TopScores(const std::string& board, int count, LeaderboardDone done) override;

 private:
  struct Session;
  std::unique_ptr<Session> session_;  // worker thread only
  std::unique_ptr<Worker> worker_;    // last: joined before the session goes
};

}  // namespace engine
