#include "platform/storage/sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/storage/hex.h"

namespace engine {

Sha256Digest Sha256(std::string_view data) {
  Sha256Digest out{};
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_sha256(), nullptr) != 1 || len != out.size()) {
    // Only a broken libcrypto install gets here; a wrong digest would silently reset saved values.
    Log::Error("SHA-256 is not available from libcrypto");
    std::abort();
  }
  return out;
}

std::string Sha256Hex(std::string_view data) { return HexLower(Sha256(data)); }

}  // namespace engine
