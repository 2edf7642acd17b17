// Lowercase hexadecimal text of bytes.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

/// Two lowercase hex digits per byte, in order.
std::string HexLower(std::span<const std::uint8_t> bytes);

}  // namespace engine
