// Log: information and error lines to stderr and into a ring buffer that tests and state dumps read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;    ///< information or error
  std::string text;  ///< the line as the game wrote it, no trailing newline
};

namespace Log {
void Info(std::string_view text);
void Error(std::string_view text);
/// An error line reported as `kind` rather than "error": "check" for a failed engine check,
/// "test" for a test error raised on purpose.
void ErrorAs(const char* kind, std::string_view text);
/// Where error lines are reported besides the log (the platform's error reporting). Null:
/// nowhere. The sink is not called again for lines it logs itself.
using ErrorSink = void (*)(const char* kind, std::string_view text);
void SetErrorSink(ErrorSink sink);
/// The most recent lines, oldest first (at most `Capacity()` of them).
std::vector<LogLine> Lines();
/// The last `n` lines' texts, oldest first.
std::vector<std::string> Tail(std::size_t n);
/// True when some kept line equals `text` exactly.
bool Contains(std::string_view text);
/// Number of kept lines equal to `text`.
std::size_t Count(std::string_view text);
void Clear();
std::size_t Capacity();
/// Silences the stderr copy (benchmarks and bots print thousands of lines).
void SetEcho(bool echoToStderr);
bool Echo();
}  // namespace Log

}  // namespace engine
