/*
 * Writes each byte as two digits, high half first, so 0x0A gives "0a" and an empty span gives an
 * empty string.
 */
#include "platform/storage/hex.h"

namespace engine {

std::string HexLower(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

}  // namespace engine
