// What the cloud back-end hands back: the signed-in user, a document read, a write, the rows of a
// leaderboard. Every completion carrying one of these runs on the main thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/json.h"

namespace engine {

enum class CloudStatus {
  Ok,
  NotFound,   ///< a read of a document that does not exist (not an error)
  Failed,     ///< refused, unreachable, timed out, or an answer that makes no sense
  Cancelled,  ///< the back-end was shut down with the request still pending
  Unreadable, ///< a read found the document, but it is not a JSON object (a write replaces it)
};

const char* CloudStatusName(CloudStatus status);

/// Longest document a read takes apart; a longer one is a failed read, refused unparsed. The
/// game's progress document holds six short fields and the inventory text, whose own bound is
/// 64 KiB (kMaxInventoryBytes), twice that at most once its quotes are escaped. Parsed, a 24 MB
/// document took seconds and hundreds of megabytes.
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024;

struct CloudUser {
  std::string uid;          ///< the id the progress document is stored under
  std::string displayName;  ///< for log lines and the leaderboard
};

struct CloudSignInResult {
  CloudStatus status = CloudStatus::Failed;
  CloudUser user;
  std::string error;  ///< why it failed; never holds a credential
};

struct CloudReadResult {
  CloudStatus status = CloudStatus::Failed;
  Json document;  ///< the fields as stored, without the back-end's own (`_id`, `_rev`)
  std::string error;
};

struct CloudWriteResult {
  CloudStatus status = CloudStatus::Failed;
  std::string error;
};

struct LeaderboardRow {
  std::string playerId;
  std::string name;
  std::int64_t score = 0;
};

struct LeaderboardResult {
  CloudStatus status = CloudStatus::Failed;
  std::vector<LeaderboardRow> rows;  ///< best first
  std::string error;
};

/// What Apple's sign-in hands over for a cloud sign-in (the raw nonce is the one whose hash went
/// to Apple).
struct AppleCloudCredential {
  std::string identityToken;
  std::string rawNonce;
  std::string authorizationCode;
};

/// A failed result of any of the kinds above, with why.
template <class Result>
Result CloudFailure(std::string why) {
  Result r;
  r.status = CloudStatus::Failed;
  r.error = std::move(why);
  return r;
}

}  // namespace engine
