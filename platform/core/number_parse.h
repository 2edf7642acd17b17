// Numbers typed by people: the switches of every command line and the numbers of the headless
// scripts. One parser, so every program reads a number the same way and says no the same way:
// the whole text must be the number (digits with an optional '-'; no spaces, no '+'), within the
// caller's range, or nothing is read.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// A whole number in [min, max].
std::optional<long long> ParseInteger(std::string_view text, long long min, long long max);
/// A whole number in [0, 2^64 - 1]; a '-' is refused.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
/// A finite decimal number ("1.5", "-2", "3e-1"; not "inf", "nan", " 1").
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
