/*
 * Holds the one sign-in provider in a function-local static. Get() makes the local provider
 * whenever the slot is empty, also after Install() with null, and Install() passes ownership of
 * the previous one to its caller.
 */
#include "platform/services/apple/apple_auth.h"

namespace engine::AppleAuthService {
namespace {
std::unique_ptr<AppleAuthProvider>& Slot() {
  static std::unique_ptr<AppleAuthProvider> provider;
  return provider;
}
}  // namespace

AppleAuthProvider& Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<LocalAppleAuth>();
  return *s;
}

std::unique_ptr<AppleAuthProvider> Install(std::unique_ptr<AppleAuthProvider> provider) {
  std::unique_ptr<AppleAuthProvider> old = std::move(Slot());
  Slot() = std::move(provider);
  return old;
}
}  // namespace engine::AppleAuthService
