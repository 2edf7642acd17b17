// Log: information, warning and error lines into a ring buffer that tests and state dumps read,
// onto stderr from a chosen level up, and into a log file that keeps every line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// In rising order: the console shows a level and the ones above it.
enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;    ///< information, warning or error
  std::string text;  ///< the line as the game wrote it, no trailing newline
};

namespace Log {
void Info(std::string_view text);
/// Something the user should know that does not stop anything (a setting skipped, no sound).
void Warning(std::string_view text);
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
/// Silences the stderr copy altogether (benchmarks and bots print thousands of lines).
void SetEcho(bool echoToStderr);
bool Echo();
/// The lowest level echoed on stderr (default Warning: a player's console shows only what they
/// must see; --verbose and the log-level setting lower it).
void SetConsoleLevel(LogLevel level);
LogLevel ConsoleLevel();
/// "error", "warning" or "info" (the log-level setting's values); nullopt for anything else.
std::optional<LogLevel> ParseLevel(std::string_view name);
const char* LevelName(LogLevel level);

/// Appends every line from now on to `path` ("TIME LEVEL text"), making its folder. Past
/// `capBytes` the file is moved to `path` + ".1" (replacing the one before) and started again,
/// so the two never hold much more than twice the cap. False, with the reason, when the file
/// cannot be opened; the game plays on without it.
bool OpenFile(const std::filesystem::path& path, std::uintmax_t capBytes, std::string* error = nullptr);
void CloseFile();
/// The file lines go to, or empty.
std::filesystem::path FilePath();
}  // namespace Log

}  // namespace engine
