// The one text form of a float used by the store listing and the JSON records.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Shortest decimal text that reads back as exactly `value` (0.1f -> "0.1", 1e20f -> "1e+20").
/// Non-finite values give "nan", "inf" and "-inf".
std::string FloatToText(float value);
/// Reads the whole of `text` as a float (decimal or exponent form, "nan", "inf", "-inf");
/// nullopt when anything is left over or the text is not a number.
std::optional<float> FloatFromText(std::string_view text);

/// `value` rounded to the nearest float, as reading its text as a float would: values just past
/// FLT_MAX that still round to it do so, NaN and infinities pass through; nullopt for finite
/// values that would overflow.
std::optional<float> NarrowToFloat(double value);

}  // namespace engine
