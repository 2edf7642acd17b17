/*
 * Answers sign-in requests from a script shared with the test. A login only records the request
 * and queues its callbacks; Update() then pairs the oldest waiting request with the oldest
 * outcome, so outcomes may be added before or after the login.
 */
#include "platform/services/apple/fake_apple_auth.h"

#include <utility>

namespace engine {

namespace {

class FakeManager final : public AppleAuthManager {
 public:
  explicit FakeManager(std::shared_ptr<FakeAppleScript> script) : script_(std::move(script)) {}

  void LoginWithAppleId(int options, const std::string& nonce, const std::string& state, Success onSuccess,
                        Failure onError) override {
    script_->requests.push_back({false, options, nonce, state});
    pending_.push_back({std::move(onSuccess), std::move(onError)});
  }
  void QuickLogin(const std::string& nonce, const std::string& state, Success onSuccess, Failure onError) override {
    script_->requests.push_back({true, 0, nonce, state});
    pending_.push_back({std::move(onSuccess), std::move(onError)});
  }
  void Update() override {
    // Request and outcome leave their queues before the callback runs, so a callback may log in
    // again; that request is answered in this same Update() if another outcome is left.
    while (!pending_.empty() && !script_->outcomes.empty()) {
      Pending p = std::move(pending_.front());
      pending_.pop_front();
      auto outcome = std::move(script_->outcomes.front());
      script_->outcomes.pop_front();
      if (const auto* c = std::get_if<AppleCredential>(&outcome)) {
        if (p.success) p.success(*c);
      } else if (p.failure) {
        p.failure(std::get<AppleError>(outcome));
      }
    }
  }

 private:
  struct Pending {
    Success success;
    Failure failure;
  };
  // Managers made by one provider share its script and take from the same outcomes; the script
  // stays alive as long as one of them holds it.
  std::shared_ptr<FakeAppleScript> script_;
  std::deque<Pending> pending_;
};

}  // namespace

std::unique_ptr<AppleAuthManager> FakeAppleAuth::CreateManager() { return std::make_unique<FakeManager>(script); }

}  // namespace engine
