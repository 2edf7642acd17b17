/*
 * Answers cloud requests from memory: each result is built during the call from the public flags
 * and maps, then its completion goes through Complete, which posts or holds it. Changing a flag or
 * a map afterwards therefore does not alter an answer that is already waiting. Held completions
 * stay queued until Release posts them.
 */
#include "platform/services/cloud/fake_cloud.h"

#include <algorithm>
#include <utility>

#include "platform/core/main_thread.h"

namespace engine {

void FakeCloud::Complete(std::function<void()> fn) {
  // Clearing hold does not deliver what is already queued; without Release, newer completions
  // would overtake the older ones.
  if (hold) held_.push_back(std::move(fn));
  else MainThread::Post(std::move(fn));
}

void FakeCloud::Release() {
  while (!held_.empty()) {
    MainThread::Post(std::move(held_.front()));
    held_.pop_front();
  }
}

void FakeCloud::SignInWithGameServicesCode(const std::string& serverAuthCode, SignInDone done) {
  ++signIns;
  CloudSignInResult r;
  // Cancelling is tested first, so it wins when both flags are set.
  if (cancelSignIn) r.status = CloudStatus::Cancelled;
  else if (failSignIn || serverAuthCode.empty()) r.error = "refused by the fake";
  else {
    r.status = CloudStatus::Ok;
    r.user = user;
  }
  Complete([done = std::move(done), r] { done(r); });
}

void FakeCloud::SignInWithApple(const AppleCloudCredential& credential, SignInDone done) {
  appleSignIns.push_back(credential);
  // The empty code makes the shared path refuse; the credential is recorded even then.
  SignInWithGameServicesCode(cancelSignIn || failSignIn ? "" : "apple", std::move(done));
}

void FakeCloud::ReadDocument(const std::string& collection, const std::string& id, ReadDone done) {
  ++reads;
  CloudReadResult r;
  if (failReads) {
    r.error = "read refused by the fake";
  } else if (auto it = documents.find(collection + "/" + id); it != documents.end()) {
    r.status = it->second.is_object() ? CloudStatus::Ok : CloudStatus::Unreadable;
    r.document = it->second;
  } else {
    r.status = CloudStatus::NotFound;
  }
  Complete([done = std::move(done), r] { done(r); });
}

void FakeCloud::WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) {
  CloudWriteResult r;
  if (failWrites) {
    r.error = "write refused by the fake";
  } else {
    documents[collection + "/" + id] = document;
    writes.emplace_back(collection + "/" + id, document);
    r.status = CloudStatus::Ok;
  }
  Complete([done = std::move(done), r] { done(r); });
}

void FakeCloud::PostScore(const std::string& board, const std::string& name, std::int64_t score, WriteDone done) {
  const std::string& playerId = user.uid;
  CloudWriteResult r;
  if (failWrites) {
    r.error = "score refused by the fake";
  } else {
    auto& row = scores[board][playerId];
    // An empty playerId marks a row operator[] has just made, so a first score of -5 is still
    // stored. After 50, another 50 changes nothing, while 60 replaces score and name.
    if (row.playerId.empty() || score > row.score) row = {playerId, name, score};
    r.status = CloudStatus::Ok;
  }
  Complete([done = std::move(done), r] { done(r); });
}

void FakeCloud::TopScores(const std::string& board, int count, LeaderboardDone done) {
  LeaderboardResult r;
  if (failReads) {
    r.error = "leaderboard refused by the fake";
  } else {
    for (const auto& [player, row] : scores[board]) r.rows.push_back(row);
    // Stable, so ties keep the map's player order: 50, 90, 90 with count 2 gives both 90s.
    std::stable_sort(r.rows.begin(), r.rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    // A negative count is clamped to 0 and gives no rows.
    if (static_cast<int>(r.rows.size()) > count) r.rows.resize(static_cast<std::size_t>(std::max(count, 0)));
    r.status = CloudStatus::Ok;
  }
  Complete([done = std::move(done), r] { done(r); });
}

}  // namespace engine
