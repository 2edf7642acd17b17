// Mbed TLS as the game uses it where OpenSSL is not built: SHA-256, and a CTR-DRBG (AES-256)
// seeded only by the entropy source we add (getentropy: the browser's crypto.getRandomValues).
#pragma once

#define MBEDTLS_SHA256_C
#define MBEDTLS_AES_C
#define MBEDTLS_CTR_DRBG_C
#define MBEDTLS_ENTROPY_C
// No /dev/urandom or getrandom guesswork inside the library: the one source is ours.
#define MBEDTLS_NO_PLATFORM_ENTROPY

#include "mbedtls/check_config.h"
