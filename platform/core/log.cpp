/*
 * Stores lines in a bounded buffer, echoes them to stderr and forwards errors to an optional sink.
 * Every line passes through Push; error lines then go to Report, so the buffer already holds the
 * line when the sink runs.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <deque>

namespace engine::Log {
namespace {
constexpr std::size_t kCapacity = 4096;
// Built on first use, so logging during another file's static initialisation finds it ready.
std::deque<LogLine>& Buffer() {
  static std::deque<LogLine> lines;
  return lines;
}
bool& EchoFlag() {
  static bool echo = true;
  return echo;
}
void Push(LogLevel level, std::string_view text) {
  auto& lines = Buffer();
  if (lines.size() == kCapacity) lines.pop_front();
  lines.push_back({level, std::string(text)});
  if (EchoFlag()) {
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "ERROR: " : "", static_cast<int>(text.size()), text.data());
  }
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
void Error(std::string_view text) {
  Push(LogLevel::Error, text);
  Report("error", text);
}
void ErrorAs(const char* kind, std::string_view text) {
  Push(LogLevel::Error, text);
  Report(kind, text);
}
void SetErrorSink(ErrorSink sink) { Sink() = sink; }
std::vector<LogLine> Lines() { return {Buffer().begin(), Buffer().end()}; }
std::vector<std::string> Tail(std::size_t n) {
  const auto& lines = Buffer();
  std::vector<std::string> out;
  // Comparing first avoids unsigned wraparound: with 10 lines, `n` = 3 starts at 7 and `n` = 20 at
  // 0.
  std::size_t first = lines.size() > n ? lines.size() - n : 0;
  for (std::size_t i = first; i < lines.size(); ++i) out.push_back(lines[i].text);
  return out;
}
bool Contains(std::string_view text) { return Count(text) > 0; }
std::size_t Count(std::string_view text) {
  std::size_t n = 0;
  for (const auto& l : Buffer()) n += (l.text == text);
  return n;
}
void Clear() { Buffer().clear(); }
std::size_t Capacity() { return kCapacity; }
void SetEcho(bool echoToStderr) { EchoFlag() = echoToStderr; }
bool Echo() { return EchoFlag(); }
}  // namespace engine::Log
