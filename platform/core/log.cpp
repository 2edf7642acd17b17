/*
 * Keeps recent log lines in a bounded buffer and copies them to stderr and to an optional
 * size-capped file. Every line goes through Push, which serves all three under the one mutex in
 * State; error lines then go on to Report, which hands them to the sink. Functions that touch
 * State lock that same mutex, and it is not recursive, so code already holding it must not call
 * them.
 */
#include "platform/core/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>

namespace engine::Log {
namespace {
constexpr std::size_t kCapacity = 4096;

// Lines may come from other threads (SDL's and FluidSynth's own log callbacks run on the sound
// thread), so the buffer, the console and the file are written under one lock.
struct State {
  std::mutex mutex;
  std::deque<LogLine> lines;
  bool echo = true;
  LogLevel console = LogLevel::Warning;
  std::FILE* file = nullptr;
  std::filesystem::path filePath;
  std::uintmax_t fileCap = 0;
  std::uintmax_t fileBytes = 0;
};
// Built on first use, so static initialisers elsewhere can log whatever order they run in.
State& S() {
  static State s;
  return s;
}

const char* ConsolePrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

std::string Stamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[40];
  // The date and time take 19 characters, so the milliseconds are written from buf + 19, over the
  // terminator.
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::snprintf(buf + n, sizeof buf - n, ".%03ld", ms);
  return buf;
}

// Called with the lock held. The old file keeps the lines before the cap; a failed move leaves
// the file as it is and starts it again, rather than let it grow.
void Rotate(State& s) {
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::path old = s.filePath;
  old += ".1";
  std::filesystem::rename(s.filePath, old, ec);
  // After a successful move the name is free and "a" creates an empty file; after a failed one "w"
  // empties the old file. Either way the zero count below is right. If reopening fails, file is
  // null and WriteFileLine skips later lines.
  s.file = std::fopen(s.filePath.c_str(), ec ? "w" : "a");
  s.fileBytes = 0;
}

void WriteFileLine(State& s, LogLevel level, std::string_view text) {
  if (!s.file) return;
  const std::string head = Stamp() + " " + LevelName(level) + " ";
  // A string_view need not end in a null, so the length is passed as the precision.
  const int n = std::fprintf(s.file, "%s%.*s\n", head.c_str(), static_cast<int>(text.size()), text.data());
  std::fflush(s.file);  // a crash must not take the last lines with it
  if (n > 0) s.fileBytes += static_cast<std::uintmax_t>(n);
  // Checked after the write, so a line is never split and the file may pass the cap by part of one
  // line: with a cap of 100 and 95 bytes written, a 20-byte line makes 115 and then the file
  // rotates.
  if (s.fileBytes >= s.fileCap) Rotate(s);
}

void Push(LogLevel level, std::string_view text) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // At capacity the oldest line makes room, so the buffer never exceeds kCapacity.
  if (s.lines.size() == kCapacity) s.lines.pop_front();
  s.lines.push_back({level, std::string(text)});
  // The echo switch and console level filter stderr only; the buffer and the file get the line
  // regardless.
  if (s.echo && level >= s.console)
    std::fprintf(stderr, "%s%.*s\n", ConsolePrefix(level), static_cast<int>(text.size()), text.data());
  WriteFileLine(s, level, text);
}

ErrorSink& Sink() {
  static ErrorSink sink = nullptr;
  return sink;
}
void Report(const char* kind, std::string_view text) {
  // A sink that fails may log an error itself; that line is not reported again.
  thread_local bool inSink = false;
  if (!Sink() || inSink) return;
  inSink = true;
  Sink()(kind, text);
  inSink = false;
}
}  // namespace

void Info(std::string_view text) { Push(LogLevel::Info, text); }
void Warning(std::string_view text) { Push(LogLevel::Warning, text); }
void Error(std::string_view text) {
  Push(LogLevel::Error, text);
  // Push has released the mutex by now, so a sink that logs does not deadlock.
  Report("error", text);
}
void ErrorAs(const char* kind, std::string_view text) {
  Push(LogLevel::Error, text);
  Report(kind, text);
}
void SetErrorSink(ErrorSink sink) { Sink() = sink; }
std::vector<LogLine> Lines() {
  std::lock_guard<std::mutex> lock(S().mutex);
  // The copy is built before the lock is released, so the caller can walk it while other threads
  // log.
  return {S().lines.begin(), S().lines.end()};
}
std::vector<std::string> Tail(std::size_t n) {
  std::lock_guard<std::mutex> lock(S().mutex);
  const auto& lines = S().lines;
  std::vector<std::string> out;
  // The comparison keeps the unsigned subtraction from wrapping: 10 lines with n = 3 start at
  // index 7, with n = 20 at 0.
  std::size_t first = lines.size() > n ? lines.size() - n : 0;
  for (std::size_t i = first; i < lines.size(); ++i) out.push_back(lines[i].text);
  return out;
}
// Takes no lock itself, since Count does.
bool Contains(std::string_view text) { return Count(text) > 0; }
std::size_t Count(std::string_view text) {
  std::lock_guard<std::mutex> lock(S().mutex);
  std::size_t n = 0;
  for (const auto& l : S().lines) n += (l.text == text);
  return n;
}
void Clear() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().lines.clear();
}
std::size_t Capacity() { return kCapacity; }
void SetEcho(bool echoToStderr) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().echo = echoToStderr;
}
bool Echo() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().echo;
}
void SetConsoleLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().console = level;
}
LogLevel ConsoleLevel() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().console;
}

// Matches LevelName's spelling exactly, case included, so the two convert both ways.
std::optional<LogLevel> ParseLevel(std::string_view name) {
  for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (name == LevelName(l)) return l;
  return std::nullopt;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

bool OpenFile(const std::filesystem::path& path, std::uintmax_t capBytes, std::string* error) {
  // Must come before the lock below, because it takes the same mutex. The previous file is
  // therefore closed even when the new one cannot be opened.
  CloseFile();
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    if (error) *error = "cannot write " + path.string() + (ec ? " (" + ec.message() + ")" : "");
    return false;
  }
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.file = f;
  s.filePath = path;
  s.fileCap = capBytes > 0 ? capBytes : 1;
  // Append mode keeps earlier contents, so counting starts from the present size, and a file
  // already at the cap rotates at once.
  const auto size = std::filesystem::file_size(path, ec);
  s.fileBytes = ec ? 0 : size;
  if (s.fileBytes >= s.fileCap) Rotate(s);
  return true;
}
void CloseFile() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath.clear();
}
std::filesystem::path FilePath() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().filePath;
}
}  // namespace engine::Log
