// FakeCloud: a scripted cloud back-end for tests. Documents and scores live in the object; a
// test makes the next requests fail, holds completions to deliver them later (two requests in
// flight at once), and reads what was written. Completions go through MainThread like the real
// ones.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/cloud/cloud_backend.h"

namespace engine {

class FakeCloud final : public CloudBackend {
 public:
  /// Who a successful sign-in signs in as.
  CloudUser user{"fake-uid", "Fake Player"};
  /// Sign-ins fail (true) or complete as cancelled (cancelSignIn).
  bool failSignIn = false;
  bool cancelSignIn = false;
  /// Reads and writes fail.
  bool failReads = false;
  bool failWrites = false;
  /// Completions wait in held() until Release() instead of being posted at once.
  bool hold = false;

  /// Documents by "collection/id"; one that is not an object reads as unreadable.
  std::map<std::string, Json> documents;
  /// Every document written, in order, as "collection/id" and body.
  std::vector<std::pair<std::string, Json>> writes;
  int reads = 0;
  int signIns = 0;
  /// Scores by board, then player: name and best score.
  std::map<std::string, std::map<std::string, LeaderboardRow>> scores;
  std::vector<AppleCloudCredential> appleSignIns;

  const char* Kind() const override { return "fake"; }
  void SignInWithGameServicesCode(const std::string& serverAuthCode, SignInDone done) override;
  void SignInWithApple(const AppleCloudCredential& credential, SignInDone done) override;
  void ReadDocument(const std::string& collection, const std::string& id, ReadDone done) override;
  void WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) override;
  void PostScore(const std::string& board, const std::string& name, std::int64_t score, WriteDone done) override;
  void TopScores(const std::string& board, int count, LeaderboardDone done) override;

  /// Completions held so far.
  std::size_t held() const { return held_.size(); }
  /// Posts the held completions (oldest first) to the main thread.
  void Release();

 private:
  void Complete(std::function<void()> fn);
  std::deque<std::function<void()>> held_;
};

}  // namespace engine
