// The headless script: any text read as steps, and every script read written back a step a line
// and read again as the same steps.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/headless/script.h"
#include "tests/fuzz/fuzz_check.h"

namespace {
// Coordinates are compared exactly, with no tolerance, so the written text has to carry enough
// digits to give back the very same x and y.
bool SameStep(const headless::ScriptStep& a, const headless::ScriptStep& b) {
  return a.op == b.op && a.x == b.x && a.y == b.y && a.hasPoint == b.hasPoint && a.name == b.name;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = headless::ParseScript(text);
  if (const auto* err = std::get_if<headless::ScriptError>(&parsed)) {
    FUZZ_CHECK(err->line >= 1 && !err->message.empty(), "a refused line says where and why");
    return 0;
  }
  const auto& steps = std::get<std::vector<headless::ScriptStep>>(parsed);
  std::string written;
  for (const auto& s : steps) {
    // NaN is the one value unequal to itself. Caught here, it is reported as such; let through, it
    // would fail SameStep below even after a perfect round trip.
    FUZZ_CHECK(s.x == s.x && s.y == s.y, "no NaN in a step");
    written += headless::ScriptStepText(s) + "\n";
  }
  const auto again = headless::ParseScript(written);
  const auto* back = std::get_if<std::vector<headless::ScriptStep>>(&again);
  FUZZ_CHECK(back != nullptr, "a written script reads back");
  // The loop below indexes the reread steps by the first list's size, so the sizes are compared
  // before it.
  FUZZ_CHECK(back->size() == steps.size(), "as many steps");
  for (std::size_t i = 0; i < steps.size(); ++i) FUZZ_CHECK(SameStep((*back)[i], steps[i]), "the same step");
  return 0;
}
