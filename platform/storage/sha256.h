// SHA-256 digest (libcrypto underneath).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

/// SHA-256 of the bytes of `data`.
Sha256Digest Sha256(std::string_view data);
/// The same digest as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view data);

}  // namespace engine
