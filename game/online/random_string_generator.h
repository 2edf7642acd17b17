// RandomStringGenerator: the one-time nonce of a cloud sign-in with Apple: a raw nonce drawn
// from a strong random source and its SHA-256 form, which is what goes to Apple.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class RandomStringGenerator {
 public:
  /// The 64 characters a nonce is made of (no capital W); a byte's value picks one by index.
  static constexpr std::string_view kCharset = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
  static constexpr const char* kNonPositiveLength = "Expected nonce to have positive length";

  /// `length` characters of kCharset from strong random bytes (bytes of 64 or more are dropped).
  /// A length <= 0 is a programming error: it logs kNonPositiveLength as an error and gives
  /// nullopt.
  static std::optional<std::string> GenerateRandomString(int length);
  /// SHA-256 of the UTF-8 bytes of `rawNonce` as 64 lowercase hex digits.
  static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
};
