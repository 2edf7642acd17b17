// SHA-256 on Mbed TLS, where libcrypto is not built (the browser).
#include <mbedtls/sha256.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/storage/hex.h"
#include "platform/storage/sha256.h"

namespace engine {

Sha256Digest Sha256(std::string_view data) {
  Sha256Digest out{};
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  if (mbedtls_sha256_ret(bytes, data.size(), out.data(), /*is224=*/0) != 0) {
    // A wrong digest would silently reset saved values.
    Log::Error("SHA-256 failed in Mbed TLS");
    std::abort();
  }
  return out;
}

std::string Sha256Hex(std::string_view data) { return HexLower(Sha256(data)); }

}  // namespace engine
