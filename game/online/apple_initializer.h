// AppleInitializer: sign-in with an Apple account from a control, and a cloud sign-in with the
// Apple credential guarded by a one-time nonce. Where the platform offers no Apple sign-in (this
// desktop), there is no manager and every operation does nothing.
#pragma once
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/services/apple/apple_auth.h"
#include "platform/services/cloud/cloud_types.h"

class AppleInitializer : public engine::Component {
 public:
  /// Where the last full login's Apple user id is written, straight into the store.
  static constexpr const char* kAppleUserIdKey = "AppleUserIdKey";
  /// What the cloud variants hand back: the cloud user, or null when the cloud sign-in was
  /// cancelled or failed.
  using CloudCallback = std::function<void(const engine::CloudUser*)>;

  /// The platform's manager; null where Apple sign-in is not offered.
  std::unique_ptr<engine::AppleAuthManager> _appleAuthManager;

  void LoginWithApple();
  void QuickLoginWithApple();
  void LoginWithAppleAndCloud(CloudCallback callback);
  void QuickLoginWithAppleAndCloud(CloudCallback callback);

  void Start() override;
  void Update() override;

 private:
  void SignInToCloud(const engine::AppleCredential& credential, const std::string& rawNonce, CloudCallback callback);
};
