/*
 * Finds libcurl's functions by name at run time and keeps them in one table for the whole process.
 * Load fills the table and starts the library; Curl runs Load on the first call and hands out the
 * same table, or null, from then on.
 */
#include "platform/services/cloud/curl_library.h"

#include <mutex>

#include "platform/core/shared_library.h"

namespace engine {

namespace {

// The library's name for the dynamic linker: its ABI has been 4 since 2006.
constexpr const char* kCurlSoname = "libcurl.so.4";

// Load's outcome, failure included, so that later callers get the same reason.
struct Loaded {
  CurlLibrary library{};
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded l;
  SharedLibrary lib(kCurlSoname);
  CurlLibrary& c = l.library;
  lib.Find("curl_easy_init", &c.easy_init);
  lib.Find("curl_easy_setopt", &c.easy_setopt);
  lib.Find("curl_easy_perform", &c.easy_perform);
  lib.Find("curl_easy_getinfo", &c.easy_getinfo);
  lib.Find("curl_easy_cleanup", &c.easy_cleanup);
  lib.Find("curl_easy_reset", &c.easy_reset);
  lib.Find("curl_easy_escape", &c.easy_escape);
  lib.Find("curl_easy_strerror", &c.easy_strerror);
  lib.Find("curl_free", &c.free);
  lib.Find("curl_slist_append", &c.slist_append);
  lib.Find("curl_slist_free_all", &c.slist_free_all);
  lib.Find("curl_url", &c.url);
  lib.Find("curl_url_cleanup", &c.url_cleanup);
  lib.Find("curl_url_get", &c.url_get);
  lib.Find("curl_url_set", &c.url_set);
  decltype(&::curl_global_init) globalInit = nullptr;
  lib.Find("curl_global_init", &globalInit);
  // One check covers all the lookups above. It must come before globalInit is called, which stays
  // null if its lookup failed.
  if (!lib.ok()) {
    l.error = lib.error();
    return l;
  }
  // Not thread-safe, hence here, once, before any handle exists.
  if (const CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
    l.error = std::string("libcurl did not start (") + c.easy_strerror(rc) + ")";
    return l;
  }
  l.ok = true;
  return l;
}

}  // namespace

const CurlLibrary* Curl(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  // Threads that arrive together wait here until one has finished Load. A failure is final for the
  // run: it is not tried again.
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace engine
