/*
 * Hands text lines to the one installed sink, writes them to a file, and turns floats into text
 * and back.
 */
#include "platform/core/recording.h"

#include <cstdlib>
#include <string>

namespace engine::recording {

namespace {
Sink* gSink = nullptr;
}

void SetSink(Sink* sink) { gSink = sink; }
bool Active() { return gSink != nullptr; }
void Record(std::string_view line) {
  if (gSink) gSink->Line(line);
}

std::string FloatText(float v) {
  char buf[48];
  // Widening to double is exact and %a prints every bit, so no rounding occurs.
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}

bool ParseFloat(std::string_view text, float* out) {
  if (text.empty()) return false;
  // strtof needs a terminating zero, which a string_view does not promise.
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  *out = v;
  return true;
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}
FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}
void FileSink::Line(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  if (line.starts_with("frame ") || line == "quit") std::fflush(file_);
}

}  // namespace engine::recording
