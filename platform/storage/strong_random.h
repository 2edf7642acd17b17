// Cryptographically strong random bytes (libcrypto's generator, seeded by the system).
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// Fills `out[0..n)`. Never hands back weak bytes: when the generator fails the error is logged
/// and the process aborts, since no caller can do anything sound with predictable bytes.
void StrongRandomBytes(std::uint8_t* out, std::size_t n);

}  // namespace engine
