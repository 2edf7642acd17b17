// Misuse checks: an assert with a message in debug builds, a logged error and a defined
// do-nothing path in release builds.
#pragma once
#include <cassert>
#include "platform/core/log.h"

/// Evaluates to true when `cond` holds; otherwise asserts (debug) or logs `msg` (release) and
/// evaluates to false so the caller can bail out.
#define ENGINE_CHECK(cond, msg) (::engine::detail::Check((cond), (msg), __FILE__, __LINE__))

namespace engine::detail {
// Out of the callers' way: checks sit on hot paths and hold almost always.
[[gnu::cold, gnu::noinline]] inline bool CheckFailed(const char* msg, const char* file, int line) {
  ::engine::Log::ErrorAs("check", std::string("engine misuse: ") + msg + " (" + file + ":" + std::to_string(line) + ")");
#ifndef NDEBUG
  assert(false && "engine misuse, see the log line above");
#endif
  return false;
}
[[gnu::always_inline]] inline bool Check(bool ok, const char* msg, const char* file, int line) {
  return ok ? true : CheckFailed(msg, file, line);
}
}  // namespace engine::detail
