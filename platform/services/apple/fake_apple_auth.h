// FakeAppleAuth: a scripted Apple sign-in for tests. It says the platform is supported; its
// managers record every request and answer, at their next Update(), with the next scripted
// outcome (a credential or an error).
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/apple/apple_auth.h"

namespace engine {

struct FakeAppleScript {
  struct Request {
    bool quick = false;
    int options = 0;
    std::string nonce, state;
  };
  /// Answers, oldest first; with none left a request waits.
  std::deque<std::variant<AppleCredential, AppleError>> outcomes;
  std::vector<Request> requests;
};

class FakeAppleAuth final : public AppleAuthProvider {
 public:
  std::shared_ptr<FakeAppleScript> script = std::make_shared<FakeAppleScript>();
  bool IsCurrentPlatformSupported() const override { return true; }
  std::unique_ptr<AppleAuthManager> CreateManager() override;
};

}  // namespace engine
