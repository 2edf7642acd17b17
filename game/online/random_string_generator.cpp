/*
 * Builds nonce text by drawing strong random bytes in batches and keeping those that index the
 * character set, and hashes such text with SHA-256.
 */
#include "game/online/random_string_generator.h"

#include <array>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/storage/sha256.h"
#include "platform/storage/strong_random.h"

namespace {
constexpr std::size_t kBatch = 16;
static_assert(RandomStringGenerator::kCharset.size() == 64);
}  // namespace

std::optional<std::string> RandomStringGenerator::GenerateRandomString(int length) {
  if (length <= 0) {
    engine::Log::Error(kNonPositiveLength);
    return std::nullopt;
  }
  std::string result;
  result.reserve(static_cast<std::size_t>(length));
  int remaining = length;
  while (remaining > 0) {
    std::array<std::uint8_t, kBatch> bytes{};
    engine::StrongRandomBytes(bytes.data(), bytes.size());
    for (std::uint8_t b : bytes) {
      if (remaining == 0) break;
      // Byte 10 gives 'A', while 64 to 255 are dropped. About one byte in four passes, so 32
      // characters take roughly eight batches.
      if (b < kCharset.size()) {
        result += kCharset[b];
        --remaining;
      }
    }
  }
  return result;
}

std::string RandomStringGenerator::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
  return engine::Sha256Hex(rawNonce);
}
