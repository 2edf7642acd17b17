// EmbeddedCloud: the cloud back-end that needs no server. Documents and leaderboards live in one
// SQLite file in a folder every data folder of this user shares, so two data folders on one
// machine behave as two devices of one player. Sign-in always gives the local profile.
//
// The file holds
//   documents(collection TEXT, id TEXT, body TEXT NOT NULL, PRIMARY KEY(collection, id))
//   scores(board TEXT, player TEXT, name TEXT NOT NULL, score INTEGER NOT NULL,
//          PRIMARY KEY(board, player))
// Requests run on a worker thread (the file is then only touched there) or, for runs that must
// play the same way every time, at once on the caller's thread; either way the completion runs
// on the main thread at the start of a later frame. Inline requests wait at most a moment for a
// file another process holds, then fail.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/services/cloud/cloud_backend.h"

namespace engine {

class Worker;

class EmbeddedCloud final : public CloudBackend {
 public:
  static constexpr const char* kFileName = "cloud.sqlite3";

  enum class Threading { Worker, Inline };

  /// `folder`: where the file lives (created when missing); nullopt keeps everything in memory
  /// for the back-end's life. `profile`: who every sign-in signs in as.
  EmbeddedCloud(std::optional<std::filesystem::path> folder, CloudUser profile, Threading threading = Threading::Worker);
  ~EmbeddedCloud() override;

  const char* Kind() const override { return "embedded"; }
  void SignInWithGameServicesCode(const std::string& serverAuthCode, SignInDone done) override;
  void SignInWithApple(const AppleCloudCredential& credential, SignInDone done) override;
  void ReadDocument(const std::string& collection, const std::string& id, ReadDone done) override;
  void WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) override;
  void PostScore(const std::string& board, const std::string& name, std::int64_t score, WriteDone done) override;
  void TopScores(const std::string& board, int count, LeaderboardDone done) override;

 private:
  struct Db;
  template <class Result, class Work, class Done>
  void Run(Work work, Done done);
  std::unique_ptr<Db> db_;  // used on the worker thread only
  CloudUser profile_;
  std::unique_ptr<Worker> worker_;  // last: joined before db_ goes
};

}  // namespace engine
