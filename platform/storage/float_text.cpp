/*
 * Converts floats to text and back and narrows doubles to floats, leaving the digits to
 * FloatToChars and FloatFromChars. NaN and the infinities are matched by their fixed spellings
 * before the digit routines are reached.
 */
#include "platform/storage/float_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/float_chars.h"

namespace engine {

std::string FloatToText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return FloatToChars(value);
}

std::optional<float> FloatFromText(std::string_view text) {
  if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<float>::infinity();
  if (text == "-inf") return -std::numeric_limits<float>::infinity();
  float value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, ec] = FloatFromChars(first, last, value);
  // A partial read is a failure: for "1.5x" parsing stops at the x, so end differs from last.
  if (ec != std::errc{} || end != last || text.empty()) return std::nullopt;
  // from_chars also reads "nan(...)" and "infinity"; only the spellings above are ours.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> NarrowToFloat(double value) {
  if (!std::isfinite(value)) return static_cast<float>(value);
  const double magnitude = std::fabs(value);
  const double floatMax = static_cast<double>(std::numeric_limits<float>::max());
  if (magnitude <= floatMax) return static_cast<float>(value);
  // Half a float ulp above FLT_MAX is where rounding to nearest goes to infinity.
  const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  // FLT_MAX is 2^128 - 2^104 and the next step would be 2^128, so `overflow` is their midpoint. A
  // value exactly on it would round up, hence the strict comparison.
  if (magnitude < overflow) return static_cast<float>(std::copysign(floatMax, value));
  return std::nullopt;
}

}  // namespace engine
