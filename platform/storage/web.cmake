# engine_storage in the browser (included by CMakeLists.txt when EMSCRIPTEN is set): the
# preferences in IndexedDB, SHA-256 and strong random bytes on Mbed TLS; no SQLite, no OpenSSL.
# The page's loader for the preferences is linked in with the library (--pre-js).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/MbedTlsCrypto.cmake)
brickshot_mbedtls_crypto()

add_library(engine_storage STATIC
  ${CMAKE_CURRENT_LIST_DIR}/broken_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/float_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hash128.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/in_memory_preference_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indexeddb_preference_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_preference_store_web.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_preference_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pref_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preference_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sha256_mbedtls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strong_random_mbedtls.cpp
  # Links for the game's session; the browser build runs it without its writer thread, since the
  # IndexedDB store already commits off the frame.
  ${CMAKE_CURRENT_LIST_DIR}/write_behind_store.cpp
)
target_link_libraries(engine_storage
  PUBLIC engine_core brickshot_flags nlohmann_json::nlohmann_json
  PRIVATE brickshot_mbedcrypto)
target_link_options(engine_storage INTERFACE
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/indexeddb_preference_store.js")
