// Recordings: any text read as a recording, and every recording read written back and read again
// as the same recording.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "app/headless/replay.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = headless::ParseRecording(text);
  if (const auto* err = std::get_if<headless::RecordingError>(&parsed)) {
    FUZZ_CHECK(err->line >= 1 && !err->message.empty(), "a refused line says where and why");
    return 0;
  }
  const auto& r = std::get<headless::Recording>(parsed);
  const auto again = headless::ParseRecording(headless::RecordingText(r));
  const auto* back = std::get_if<headless::Recording>(&again);
  FUZZ_CHECK(back != nullptr, "a written recording reads back");
  FUZZ_CHECK(back->seed == r.seed && back->settings == r.settings && back->lines == r.lines, "the same recording");
  return 0;
}
