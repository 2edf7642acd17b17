/*
 * Fills a buffer piece by piece from libcrypto's RAND_bytes and ends the process if a piece fails.
 */
#include "platform/storage/strong_random.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/core/check.h"
#include "platform/core/log.h"

namespace engine {

void StrongRandomBytes(std::uint8_t* out, std::size_t n) {
  if (!ENGINE_CHECK(out != nullptr || n == 0, "StrongRandomBytes needs a buffer")) return;
  while (n > 0) {
    // RAND_bytes takes its length as an int, so larger requests go in pieces of at most INT_MAX.
    const int chunk = static_cast<int>(std::min<std::size_t>(n, INT_MAX));
    if (RAND_bytes(out, chunk) != 1) {
      Log::Error("strong random source failed");
      std::abort();
    }
    out += chunk;
    n -= static_cast<std::size_t>(chunk);
  }
}

}  // namespace engine
