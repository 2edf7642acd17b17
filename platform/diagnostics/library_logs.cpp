#include "platform/diagnostics/library_logs.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/core/log.h"

namespace engine::diagnostics {
namespace {

std::string Format(const char* fmt, std::va_list args) {
  char buf[1024];
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  std::string s(buf, n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The handler types as the libraries declare them (alsa/error.h, wayland-util.h); their headers
// are not needed to hand one over.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);
using WaylandLogFunc = void (*)(const char* fmt, std::va_list args);
using WaylandSetHandler = void (*)(WaylandLogFunc);

void AlsaLine(const char* file, int line, const char* function, int, const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  const std::string text = Format(fmt, args);
  va_end(args);
  Log::Info(std::string("ALSA lib ") + (file ? file : "?") + ":" + std::to_string(line) + ":(" + (function ? function : "?") +
            ") " + text);
}

void WaylandLine(const char* fmt, std::va_list args) { Log::Info("Wayland: " + Format(fmt, args)); }

void SdlLine(void*, int category, SDL_LogPriority priority, const char* message) {
  (void)category;
  (void)priority;
  Log::Info(std::string("SDL: ") + (message ? message : ""));
}

// The handle stays open for the process's life, so the handler set in it stays too.
template <class Setter, class Handler>
void SetIn(const char* library, const char* symbol, Handler handler) {
#ifdef __EMSCRIPTEN__  // a page has neither library, nor a dlopen to look for them with
  (void)library, (void)symbol, (void)handler;
  return;
#endif
  void* lib = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return;  // not installed: it cannot complain either
  if (auto set = reinterpret_cast<Setter>(dlsym(lib, symbol))) set(handler);
}

}  // namespace

void RouteLibraryLogs() {
  static bool done = false;
  if (done) return;
  done = true;
  SDL_LogSetOutputFunction(SdlLine, nullptr);
  SetIn<AlsaSetHandler>("libasound.so.2", "snd_lib_error_set_handler", &AlsaLine);
  SetIn<WaylandSetHandler>("libwayland-client.so.0", "wl_log_set_handler_client", &WaylandLine);
}

}  // namespace engine::diagnostics
