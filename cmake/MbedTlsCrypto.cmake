# brickshot_mbedtls_crypto(): the static library `brickshot_mbedcrypto`, the few Mbed TLS sources
# that SHA-256 and a CTR-DRBG need, built from the archive in the shared vendor folder (the
# browser has no OpenSSL). The configuration is ours (platform/storage/mbedtls_config.h): nothing
# of TLS, X.509 or the platform's entropy is compiled.
include(${CMAKE_CURRENT_LIST_DIR}/VendorDir.cmake)
set(BRICKSHOT_MBEDTLS_VERSION 2.28.10)
set(BRICKSHOT_MBEDTLS_CONFIG_DIR "${CMAKE_CURRENT_LIST_DIR}/../platform/storage")

# The project enables C (enable_language cannot be called from here).
function(brickshot_mbedtls_crypto)
  if(TARGET brickshot_mbedcrypto)
    return()
  endif()
  set(archive "${BRICKSHOT_VENDOR_DIR}/mbedtls-${BRICKSHOT_MBEDTLS_VERSION}.tar.gz")
  set(root "${CMAKE_BINARY_DIR}/vendor/mbedtls-${BRICKSHOT_MBEDTLS_VERSION}")
  if(NOT EXISTS "${root}/library/sha256.c")
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "Mbed TLS sources not found: ${archive} (set BRICKSHOT_VENDOR_DIR)")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${CMAKE_BINARY_DIR}/vendor"
         PATTERNS "mbedtls-${BRICKSHOT_MBEDTLS_VERSION}/include" "mbedtls-${BRICKSHOT_MBEDTLS_VERSION}/library")
  endif()
  add_library(brickshot_mbedcrypto STATIC
    "${root}/library/aes.c"
    "${root}/library/ctr_drbg.c"
    "${root}/library/entropy.c"
    "${root}/library/platform_util.c"
    "${root}/library/sha256.c")
  target_include_directories(brickshot_mbedcrypto SYSTEM PUBLIC "${root}/include" "${BRICKSHOT_MBEDTLS_CONFIG_DIR}")
  target_compile_definitions(brickshot_mbedcrypto PUBLIC MBEDTLS_CONFIG_FILE="mbedtls_config.h")
  # Vendor code: its own warnings are not ours to fix.
  target_compile_options(brickshot_mbedcrypto PRIVATE -w)
endfunction()
