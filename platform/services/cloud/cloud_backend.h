// CloudBackend: the cloud back-end the online services talk to: sign-in, whole-document reads and
// writes in named collections, and leaderboards of best scores. Requests return at once; their
// completions run later on the main thread (through MainThread), never inside the call.
//
// Implementations: EmbeddedCloud (an SQLite file in a folder shared by every data folder of the
// user, signed in as the local profile), CouchDbCloud (a CouchDB server over HTTP), OffCloud
// (cloud turned off: every request fails) and FakeCloud (scripted, for tests).
#pragma once
#include <functional>
#include <string>

#include "platform/services/cloud/cloud_types.h"

namespace engine {

class CloudBackend {
 public:
  using SignInDone = std::function<void(const CloudSignInResult&)>;
  using ReadDone = std::function<void(const CloudReadResult&)>;
  using WriteDone = std::function<void(const CloudWriteResult&)>;
  using LeaderboardDone = std::function<void(const LeaderboardResult&)>;

  virtual ~CloudBackend() = default;

  /// "embedded", "couchdb", "off", "fake".
  virtual const char* Kind() const = 0;

  /// Signs in with a game-services server auth code. Implementations never log the code.
  virtual void SignInWithGameServicesCode(const std::string& serverAuthCode, SignInDone done) = 0;
  /// Signs in with an Apple credential.
  virtual void SignInWithApple(const AppleCloudCredential& credential, SignInDone done) = 0;

  /// The whole document `collection`/`id`; NotFound when there is none.
  virtual void ReadDocument(const std::string& collection, const std::string& id, ReadDone done) = 0;
  /// Replaces the whole document `collection`/`id` by `document` (a JSON object; nothing of the
  /// old content is kept).
  virtual void WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) = 0;

  /// Records `score` as the signed-in player's on `board` (their row named `name`) when it beats
  /// the one kept; a lower one is a success that changes nothing.
  virtual void PostScore(const std::string& board, const std::string& name, std::int64_t score, WriteDone done) = 0;
  /// The best `count` rows of `board`, best first.
  virtual void TopScores(const std::string& board, int count, LeaderboardDone done) = 0;
};

}  // namespace engine
