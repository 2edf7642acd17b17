/*
 * Turns text into 16 bytes by one of two routes: short all-hex text is packed digit by digit, and
 * other text is hashed with SHA-256 and cut to its first 16 bytes. Empty text counts as hex, so no
 * byte gets set.
 */
#include "platform/storage/hash128.h"

#include <algorithm>

#include "platform/storage/hex.h"
#include "platform/storage/sha256.h"

namespace engine {
namespace {
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
std::uint8_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return 0;
}
}  // namespace

Hash128 Hash128::Parse(std::string_view text) {
  const bool plainHex = text.size() <= kDigits && std::all_of(text.begin(), text.end(), IsHexDigit);
  if (!plainHex) return Compute(text);
  std::array<std::uint8_t, kBytes> bytes{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t v = DigitValue(text[i]);
    // Even positions fill the high half of a byte and odd ones the low half, so "ab1" gives 0xab,
    // then 0x10.
    bytes[i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? v << 4 : v);
  }
  return Hash128(bytes);
}

Hash128 Hash128::Compute(std::string_view data) {
  const Sha256Digest digest = Sha256(data);
  std::array<std::uint8_t, kBytes> bytes{};
  std::copy_n(digest.begin(), kBytes, bytes.begin());
  return Hash128(bytes);
}

std::string Hash128::ToString() const { return HexLower(bytes_); }

}  // namespace engine
