#include "platform/services/cloud/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// The library's name for the dynamic linker: its ABI has been 4 since 2006.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Loaded {
  CurlLibrary library{};
  bool ok = false;
  std::string error;
};

template <typename F>
bool Find(void* handle, const char* name, F* out, std::string* error) {
  *out = reinterpret_cast<F>(dlsym(handle, name));
  if (!*out && error->empty()) *error = std::string(kCurlSoname) + " has no " + name;
  return *out != nullptr;
}

Loaded Load() {
  Loaded l;
  // Never closed: its handles and its global state live until the program ends.
  void* h = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* why = dlerror();
    l.error = std::string("cannot load ") + kCurlSoname + " (" + (why ? why : "?") + ")";
    return l;
  }
  CurlLibrary& c = l.library;
  bool all = true;
  all &= Find(h, "curl_easy_init", &c.easy_init, &l.error);
  all &= Find(h, "curl_easy_setopt", &c.easy_setopt, &l.error);
  all &= Find(h, "curl_easy_perform", &c.easy_perform, &l.error);
  all &= Find(h, "curl_easy_getinfo", &c.easy_getinfo, &l.error);
  all &= Find(h, "curl_easy_cleanup", &c.easy_cleanup, &l.error);
  all &= Find(h, "curl_easy_reset", &c.easy_reset, &l.error);
  all &= Find(h, "curl_easy_escape", &c.easy_escape, &l.error);
  all &= Find(h, "curl_easy_strerror", &c.easy_strerror, &l.error);
  all &= Find(h, "curl_free", &c.free, &l.error);
  all &= Find(h, "curl_slist_append", &c.slist_append, &l.error);
  all &= Find(h, "curl_slist_free_all", &c.slist_free_all, &l.error);
  all &= Find(h, "curl_url", &c.url, &l.error);
  all &= Find(h, "curl_url_cleanup", &c.url_cleanup, &l.error);
  all &= Find(h, "curl_url_get", &c.url_get, &l.error);
  all &= Find(h, "curl_url_set", &c.url_set, &l.error);
  decltype(&::curl_global_init) globalInit = nullptr;
  all &= Find(h, "curl_global_init", &globalInit, &l.error);
  if (!all) return l;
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
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace engine
