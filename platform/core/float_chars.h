// std::from_chars and std::to_chars for floats, also where the standard library lacks them (the
// browser build's libc++ has only the integer ones): the same text is read and written the same
// way on every build, so saved values and state dumps match.
#pragma once
#include <charconv>
#include <string>

namespace engine {

/// As std::from_chars(first, last, value) in the general format: an optional '-', decimal digits
/// with an optional point and exponent, "inf", "infinity", "nan" or "nan(...)" in any case; no
/// spaces, '+' or hexadecimal. result_out_of_range leaves `value` as it was.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

/// The same, always by the C library's strtof/strtod on the scanned text: what FloatFromChars
/// uses where std::from_chars cannot read floats, exposed so the desktop's tests compare the two.
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value);

/// As std::to_chars(first, last, value): the shortest text that reads back as `value`, fixed or
/// scientific, whichever is shorter. Finite values only.
std::string FloatToChars(float value);
/// As std::to_chars(first, last, value, std::chars_format::general, precision) (printf's %g).
std::string FloatToChars(double value, int precision);

/// FloatToChars(float) by printf and strtof, for the same comparison.
std::string PortableFloatToChars(float value);

}  // namespace engine
