// One error report as one JSON line, written into a caller's buffer with no allocation, so the
// crash handlers can use it from inside a signal handler:
//   {"time":"2026-12-24T09:44:48.123Z","kind":"crash","fatal":true,"message":"...",
//    "version":"0.1.0","recording":null,"backtrace":[{"pc":"0x...","function":"...","file":"...","line":12}]}
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/diagnostics/backtrace.h"

namespace engine::diagnostics {

struct ReportFields {
  long long unixMillis = 0;         ///< when, in milliseconds since 1970 (UTC)
  const char* kind = "error";       ///< "error", "check", "test", "crash", "exception"
  bool fatal = false;               ///< the process ends after this report
  std::string_view message;         ///< cut to kMaxMessageBytes
  const char* version = "";         ///< the build's version
  const char* recording = nullptr;  ///< the input recording running, or null
  const StackFrame* frames = nullptr;
  std::size_t frameCount = 0;
};

/// Longest message a report keeps, in bytes (cut at a character boundary).
inline constexpr std::size_t kMaxMessageBytes = 1024;

/// Writes the line with its "\n" into `buf` and returns its length. Frames that do not fit are
/// left out, so the line is always whole JSON; `cap` must leave room for the fields before them
/// (kMaxMessageBytes * 6 + 512 is enough). Invalid UTF-8 in the texts becomes '?'.
std::size_t FormatReportLine(char* buf, std::size_t cap, const ReportFields& fields);

}  // namespace engine::diagnostics
