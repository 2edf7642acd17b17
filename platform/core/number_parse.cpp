/*
 * Builds on the from_chars style of parsing but returns a value only when the whole text was
 * consumed; range and finiteness are tested afterwards.
 */
#include "platform/core/number_parse.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "platform/core/float_chars.h"

namespace engine {

namespace {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& v) {
  if constexpr (std::is_floating_point_v<T>) return FloatFromChars(first, last, v);
  else return std::from_chars(first, last, v);
}

template <class T>
std::optional<T> Whole(std::string_view s) {
  T v{};
  const char* end = s.data() + s.size();
  auto [p, ec] = FromChars(s.data(), end, v);
  // Trailing text is refused: "12x" stops at the x, so the result is nothing, not 12. Overflow
  // comes back in `ec`.
  if (s.empty() || ec != std::errc{} || p != end) return std::nullopt;
  return v;
}

}  // namespace

std::optional<long long> ParseInteger(std::string_view text, long long min, long long max) {
  const std::optional<long long> v = Whole<long long>(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) { return Whole<std::uint64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<float> v = Whole<float>(text);
  // A text such as "inf" may parse, so finiteness is tested apart.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace engine
