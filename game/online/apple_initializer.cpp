/*
 * Creates the platform's Apple manager at start, forwards each frame to it, and offers full and
 * quick logins in a plain and a cloud form. The cloud forms make a random nonce, give Apple its
 * SHA-256 hash and keep the raw text in the completion, which passes it on to SignInToCloud with
 * the credential. There the tokens become strings and the cloud's answer reaches the caller's
 * callback.
 */
#include "game/online/apple_initializer.h"

#include <optional>
#include <string>
#include <utility>

#include "game/online/random_string_generator.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "platform/services/cloud/cloud_service.h"
#include "platform/storage/preference_store.h"

namespace Log = engine::Log;

namespace {
constexpr int kNonceLength = 32;

// Copies the bytes as they are, zero bytes included, without checking that they form valid UTF-8.
std::string Utf8(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
}  // namespace

void AppleInitializer::Start() {
  auto& provider = engine::AppleAuthService::Get();
  if (provider.IsCurrentPlatformSupported()) _appleAuthManager = provider.CreateManager();
}

void AppleInitializer::Update() {
  if (_appleAuthManager) _appleAuthManager->Update();
}

// Before Start has run there is no manager, so an early call does nothing.
void AppleInitializer::LoginWithApple() {
  if (!_appleAuthManager) return;
  _appleAuthManager->LoginWithAppleId(
      engine::kAppleLoginFullName | engine::kAppleLoginEmail, "", "",
      [](const engine::AppleCredential& credential) {
        // Other credential kinds and errors leave the stored id as it was.
        if (credential.appleId) PlayerSaves::Store().SetString(kAppleUserIdKey, credential.appleId->userId);
      },
      [](const engine::AppleError&) {});
}

// Both outcomes are dropped: unlike the full login, this one stores no user id.
void AppleInitializer::QuickLoginWithApple() {
  if (!_appleAuthManager) return;
  _appleAuthManager->QuickLogin(
      "", "", [](const engine::AppleCredential&) {}, [](const engine::AppleError&) {});
}

// The callback reports the cloud step only. Without a manager or a nonce, or after an Apple error,
// the call ends without running it.
void AppleInitializer::LoginWithAppleAndCloud(CloudCallback callback) {
  if (!_appleAuthManager) return;
  const std::optional<std::string> raw = RandomStringGenerator::GenerateRandomString(kNonceLength);
  if (!raw) return;
  // Apple puts the hash it receives into the identity token, so the cloud can hash the raw nonce
  // and match the two. Swapping them would break that match.
  const std::string hashed = RandomStringGenerator::GenerateSHA256NonceFromRawNonce(*raw);
  engine::Ref<AppleInitializer> self(this);
  _appleAuthManager->LoginWithAppleId(
      engine::kAppleLoginFullName | engine::kAppleLoginEmail, hashed, "",
      [self, rawNonce = *raw, callback](const engine::AppleCredential& credential) {
        if (self) self->SignInToCloud(credential, rawNonce, callback);
      },
      [](const engine::AppleError&) {});
}

void AppleInitializer::QuickLoginWithAppleAndCloud(CloudCallback callback) {
  if (!_appleAuthManager) return;
  const std::optional<std::string> raw = RandomStringGenerator::GenerateRandomString(kNonceLength);
  if (!raw) return;
  const std::string hashed = RandomStringGenerator::GenerateSHA256NonceFromRawNonce(*raw);
  // The login may finish after this component is gone; then the cloud sign-in is not started.
  engine::Ref<AppleInitializer> self(this);
  _appleAuthManager->QuickLogin(
      hashed, "",
      [self, rawNonce = *raw, callback](const engine::AppleCredential& credential) {
        if (self) self->SignInToCloud(credential, rawNonce, callback);
      },
      [](const engine::AppleError&) {});
}

void AppleInitializer::SignInToCloud(const engine::AppleCredential& credential, const std::string& rawNonce,
                                     CloudCallback callback) {
  if (!credential.appleId) return;  // another kind of credential: nothing, and no callback
  engine::AppleCloudCredential c;
  c.identityToken = Utf8(credential.appleId->identityToken);
  c.rawNonce = rawNonce;
  c.authorizationCode = Utf8(credential.appleId->authorizationCode);
  // Captures the callback alone, so the answer is delivered even if the component has gone by
  // then.
  engine::CloudService::Get().SignInWithApple(c, [callback](const engine::CloudSignInResult& r) {
    // Tested before the general failure, which would otherwise also catch a cancellation.
    if (r.status == engine::CloudStatus::Cancelled) {
      Log::Error("Cloud sign-in with Apple was cancelled.");
      if (callback) callback(nullptr);
      return;
    }
    if (r.status != engine::CloudStatus::Ok) {
      Log::Error("Cloud sign-in with Apple failed: " + r.error);
      if (callback) callback(nullptr);
      return;
    }
    Log::Info("Cloud sign-in with Apple completed: " + r.user.uid);
    // The pointer leads into the result of this call, so a receiver must copy what it wants to
    // keep.
    if (callback) callback(&r.user);
  });
}
