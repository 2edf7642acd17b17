#include "platform/storage/json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/bits.h"
#include "platform/core/float_chars.h"
#include "platform/storage/float_text.h"

namespace engine {

std::string DumpCompact(const Json& value) {
  try {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (...) {
    // Only allocation failure is left once invalid UTF-8 is replaced.
    return {};
  }
}

namespace {
// Whether some container in `text` opens inside kJsonMaxDepth others. One pass over the bytes;
// brackets inside strings do not count. nlohmann's own depth hook (a parser callback) is not
// used: with a callback set, it walks the whole parent array at the end of every object, so a
// list of n objects took n^2 steps.
bool TooDeep(std::string_view text) {
  int open = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++open > kJsonMaxDepth) return true;
    } else if ((c == '}' || c == ']') && open > 0) {
      --open;
    }
  }
  return false;
}
}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
  if (TooDeep(text)) return std::nullopt;
  try {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

namespace {
// The double that `text` names, if it narrows back to exactly `value`.
std::optional<double> DoubleFor(const char* first, const char* last, float value) {
  double d = 0;
  auto [end, ec] = FloatFromChars(first, last, d);
  if (ec != std::errc{} || end != last) return std::nullopt;
  // Bits compared: -0 is not 0.
  if (BitCast<std::uint32_t>(static_cast<float>(d)) != BitCast<std::uint32_t>(value)) return std::nullopt;
  return d;
}
}  // namespace

Json FloatValue(float value) {
  if (!std::isfinite(value)) return Json(nullptr);
  // Keep the double that the float's shortest text names, so the dump prints that text. Rarely
  // that double sits on a rounding tie and narrows to the neighbouring float (7.038531e-26 does);
  // then nine digits, and last the float's exact value, which always narrows back.
  const std::string text = FloatToText(value);
  if (auto d = DoubleFor(text.data(), text.data() + text.size(), value)) return Json(*d);
  const std::string nine = FloatToChars(static_cast<double>(value), 9);
  if (auto d = DoubleFor(nine.data(), nine.data() + nine.size(), value)) return Json(*d);
  return Json(static_cast<double>(value));
}

std::optional<float> FloatFromJson(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  if (std::isnan(d)) return std::nullopt;
  return NarrowToFloat(d);
}

}  // namespace engine
