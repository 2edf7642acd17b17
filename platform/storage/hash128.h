// A 128-bit hash value written as 32 lowercase hexadecimal digits.
#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Sixteen bytes, held in the order their digits are written: byte 0 is the first two digits.
class Hash128 {
 public:
  static constexpr std::size_t kBytes = 16;
  static constexpr std::size_t kDigits = 2 * kBytes;

  /// All zero.
  Hash128() = default;
  explicit Hash128(const std::array<std::uint8_t, kBytes>& bytes) : bytes_(bytes) {}

  /// Reads hexadecimal text. Never fails; the rule is fixed so that every text maps to one value
  /// and every character of the text counts:
  /// - a text of at most 32 characters, all "0"-"9", "a"-"f" or "A"-"F", is read as digits and
  ///   padded on the right with "0": Parse("ab12").ToString() is "ab120000000000000000000000000000";
  /// - any other text (a non-hex character anywhere, or longer than 32) is read as Compute(text),
  ///   the hash of its bytes. Integrity tags are built on this, so an edit anywhere in a long
  ///   stored value changes the result.
  static Hash128 Parse(std::string_view text);

  /// The first 16 bytes of SHA-256(data): deterministic across runs and machines.
  static Hash128 Compute(std::string_view data);

  /// Exactly 32 lowercase hexadecimal digits.
  std::string ToString() const;

  const std::array<std::uint8_t, kBytes>& Bytes() const { return bytes_; }

  bool operator==(const Hash128&) const = default;
  // Byte order, written out: the browser build's standard library has no <=> for std::array.
  std::strong_ordering operator<=>(const Hash128& other) const {
    for (std::size_t i = 0; i < kBytes; ++i) {
      if (bytes_[i] != other.bytes_[i]) return bytes_[i] <=> other.bytes_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  std::array<std::uint8_t, kBytes> bytes_{};
};

}  // namespace engine
