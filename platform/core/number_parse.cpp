#include "platform/core/number_parse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

bool CSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

template <class T>
std::optional<T> Whole(std::string_view s) {
  T v{};
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (s.empty() || ec != std::errc{} || p != end) return std::nullopt;
  return v;
}

// The C library's leading white space and sign; false when no digit follows them.
bool SplitSign(std::string_view& s, bool* negative) {
  std::size_t i = 0;
  while (i < s.size() && CSpace(s[i])) ++i;
  *negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) *negative = s[i++] == '-';
  s.remove_prefix(i);
  return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

}  // namespace

std::optional<long long> ParseInteger(std::string_view text, long long min, long long max, NumberForm form) {
  std::optional<long long> v;
  if (form == NumberForm::Exact) {
    v = Whole<long long>(text);
  } else {
    bool negative = false;
    if (!SplitSign(text, &negative)) return std::nullopt;
    // The magnitude as unsigned, so the most negative value is read too.
    const std::optional<std::uint64_t> m = Whole<std::uint64_t>(text);
    constexpr std::uint64_t kMaxPositive = static_cast<std::uint64_t>(INT64_MAX);
    if (!m || *m > kMaxPositive + (negative ? 1 : 0)) return std::nullopt;
    v = negative ? static_cast<long long>(0 - *m) : static_cast<long long>(*m);
  }
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, NumberForm form) {
  if (form == NumberForm::Exact) return Whole<std::uint64_t>(text);
  bool negative = false;
  if (!SplitSign(text, &negative)) return std::nullopt;
  const std::optional<std::uint64_t> m = Whole<std::uint64_t>(text);
  if (!m) return std::nullopt;
  return negative ? 0 - *m : *m;
}

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<float> v = Whole<float>(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace engine
