// Strong random bytes where libcrypto is not built (the browser): Mbed TLS's CTR-DRBG, seeded
// and reseeded from getentropy(), which in the browser is crypto.getRandomValues.
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/storage/strong_random.h"

namespace engine {
namespace {

// getentropy() hands out at most 256 bytes a call.
constexpr std::size_t kEntropyChunk = 256;

int SystemEntropy(void*, unsigned char* out, std::size_t len, std::size_t* got) {
  len = std::min(len, kEntropyChunk);
  if (getentropy(out, len) != 0) return MBEDTLS_ERR_ENTROPY_SOURCE_FAILED;
  *got = len;
  return 0;
}

[[noreturn]] void Fail(const char* what) {
  Log::Error(std::string("strong random source failed: ") + what);
  std::abort();
}

class Generator {
 public:
  Generator() {
    mbedtls_entropy_init(&entropy_);
    mbedtls_ctr_drbg_init(&drbg_);
    if (mbedtls_entropy_add_source(&entropy_, SystemEntropy, nullptr, /*threshold=*/32, MBEDTLS_ENTROPY_SOURCE_STRONG) != 0)
      Fail("no entropy source");
    static constexpr unsigned char kPersonal[] = "brickshot strong random";
    if (mbedtls_ctr_drbg_seed(&drbg_, mbedtls_entropy_func, &entropy_, kPersonal, sizeof kPersonal - 1) != 0) Fail("seeding");
  }
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;

  void Fill(std::uint8_t* out, std::size_t n) {
    std::lock_guard lock(mu_);
    while (n > 0) {
      const std::size_t chunk = std::min<std::size_t>(n, MBEDTLS_CTR_DRBG_MAX_REQUEST);
      if (mbedtls_ctr_drbg_random(&drbg_, out, chunk) != 0) Fail("generating");
      out += chunk;
      n -= chunk;
    }
  }

 private:
  std::mutex mu_;
  mbedtls_entropy_context entropy_;
  mbedtls_ctr_drbg_context drbg_;
};

}  // namespace

void StrongRandomBytes(std::uint8_t* out, std::size_t n) {
  if (!ENGINE_CHECK(out != nullptr || n == 0, "StrongRandomBytes needs a buffer")) return;
  // Never destroyed: a caller late in the process's exit still gets strong bytes.
  static Generator* const generator = new Generator();
  generator->Fill(out, n);
}

}  // namespace engine
