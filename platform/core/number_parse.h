// Numbers typed by people: the switches of every command line and the numbers of the headless
// scripts. One parser, so every program reads a number the same way and says no the same way:
// the whole text must be the number, within the caller's range, or nothing is read.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class NumberForm {
  /// The number alone: digits with an optional '-', no spaces, no '+' (std::from_chars).
  Exact,
  /// As the C library reads it: leading white space and a '+' or '-' sign allowed. For an
  /// unsigned number a '-' negates modulo 2^64, as strtoull does. The game's own command lines
  /// accept this form today.
  CLibrary,
};

/// A whole number in [min, max].
std::optional<long long> ParseInteger(std::string_view text, long long min, long long max,
                                      NumberForm form = NumberForm::Exact);
/// A whole number in [0, 2^64 - 1].
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, NumberForm form = NumberForm::Exact);
/// A finite decimal number in the Exact form ("1.5", "-2", "3e-1"; not "inf", "nan", " 1").
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
