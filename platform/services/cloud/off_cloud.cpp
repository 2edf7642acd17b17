/*
 * Answers each request with a Failed result and the same error text, ignoring the arguments. The
 * methods differ only in the result type they give FailLater, which posts the callback to the main
 * thread.
 */
#include "platform/services/cloud/off_cloud.h"

#include <utility>

#include "platform/core/main_thread.h"

namespace engine {

namespace {
constexpr const char* kOff = "the cloud is turned off";

// Posts instead of calling done directly, so a caller never gets its callback before its own
// request call has returned, just as with a back-end that really works.
template <class Result, class Done>
void FailLater(Done done) {
  MainThread::Post([done = std::move(done)] {
    Result r;
    r.status = CloudStatus::Failed;
    r.error = kOff;
    done(r);
  });
}
}  // namespace

void OffCloud::SignInWithGameServicesCode(const std::string&, SignInDone done) { FailLater<CloudSignInResult>(std::move(done)); }
void OffCloud::SignInWithApple(const AppleCloudCredential&, SignInDone done) { FailLater<CloudSignInResult>(std::move(done)); }
void OffCloud::ReadDocument(const std::string&, const std::string&, ReadDone done) {
  FailLater<CloudReadResult>(std::move(done));
}
void OffCloud::WriteDocument(const std::string&, const std::string&, const Json&, WriteDone done) {
  FailLater<CloudWriteResult>(std::move(done));
}
void OffCloud::PostScore(const std::string&, const std::string&, std::int64_t, WriteDone done) {
  FailLater<CloudWriteResult>(std::move(done));
}
void OffCloud::TopScores(const std::string&, int, LeaderboardDone done) { FailLater<LeaderboardResult>(std::move(done)); }

}  // namespace engine
