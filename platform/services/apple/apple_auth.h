// The Apple sign-in service: whether this platform offers it, and the manager that logs in with
// an Apple ID. The manager delivers its callbacks from Update(), which its owner calls every frame
// on the main thread.
//
// This desktop does not offer Apple sign-in (the local provider says so and makes no manager);
// FakeAppleAuth scripts the flows in tests.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum AppleLoginOptions : int { kAppleLoginNone = 0, kAppleLoginFullName = 1, kAppleLoginEmail = 2 };

struct AppleIdCredential {
  std::string userId;
  std::vector<std::uint8_t> identityToken;      ///< UTF-8 bytes
  std::vector<std::uint8_t> authorizationCode;  ///< UTF-8 bytes
};

/// What a successful login gives: an Apple ID credential, or another kind (a stored password).
struct AppleCredential {
  std::optional<AppleIdCredential> appleId;
};

struct AppleError {
  int code = 0;
  std::string message;
};

class AppleAuthManager {
 public:
  using Success = std::function<void(const AppleCredential&)>;
  using Failure = std::function<void(const AppleError&)>;
  virtual ~AppleAuthManager() = default;
  /// `nonce` and `state` may be empty (none).
  virtual void LoginWithAppleId(int options, const std::string& nonce, const std::string& state, Success onSuccess,
                                Failure onError) = 0;
  virtual void QuickLogin(const std::string& nonce, const std::string& state, Success onSuccess, Failure onError) = 0;
  /// Delivers pending callbacks.
  virtual void Update() = 0;
};

class AppleAuthProvider {
 public:
  virtual ~AppleAuthProvider() = default;
  virtual bool IsCurrentPlatformSupported() const = 0;
  /// A manager, or null where the platform has none.
  virtual std::unique_ptr<AppleAuthManager> CreateManager() = 0;
};

/// This desktop: no Apple sign-in.
class LocalAppleAuth final : public AppleAuthProvider {
 public:
  bool IsCurrentPlatformSupported() const override { return false; }
  std::unique_ptr<AppleAuthManager> CreateManager() override { return nullptr; }
};

namespace AppleAuthService {
/// The installed provider (the local one until another is installed; never null).
AppleAuthProvider& Get();
std::unique_ptr<AppleAuthProvider> Install(std::unique_ptr<AppleAuthProvider> provider);
}  // namespace AppleAuthService

}  // namespace engine
