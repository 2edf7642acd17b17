#include "platform/core/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word) {
    if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
  }
  return true;
}

bool IsDigit(const char* p, const char* last) { return p != last && *p >= '0' && *p <= '9'; }

// The end of the longest prefix of [first, last) that from_chars reads, or `first` for none.
const char* ScanEnd(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf")) return p + 3;
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    const char* q = p;
    if (q == last || *q != '(') return p;
    for (++q; q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_'); ++q) {}
    return q != last && *q == ')' ? q + 1 : p;
  }
  const char* digits = p;
  while (IsDigit(p, last)) ++p;
  if (p != last && *p == '.') {
    ++p;
    while (IsDigit(p, last)) ++p;
  }
  if (p - digits == 0 || (p - digits == 1 && *digits == '.')) return first;  // no digit at all
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (IsDigit(e, last)) {
      while (IsDigit(e, last)) ++e;
      p = e;
    }
  }
  return p;
}

template <class T>
std::from_chars_result Portable(const char* first, const char* last, T& value) {
  const char* end = ScanEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);  // strtod needs the text to end; this one ends where it should
  char* stop = nullptr;
  errno = 0;
  T v;
  if constexpr (sizeof(T) == sizeof(float)) v = std::strtof(text.c_str(), &stop);
  else v = std::strtod(text.c_str(), &stop);
  // ERANGE also flags subnormal results, which from_chars reads; past the range is an
  // infinity (too large) or a zero (too small).
  if (errno == ERANGE && (v == 0 || std::isinf(v))) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc{}};
}

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

std::string PortableFloatToChars(float value) {
  // The fewest significant digits that read back as the same float, correctly rounded.
  // At a power of two the float's lower neighbour is nearer than its upper one, so the nearest
  // text of that many digits may miss while the next one up in its last digit reads back.
  char sci[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    if (SameFloat(std::strtof(sci, nullptr), value)) break;
    const double nearest = std::strtod(sci, nullptr);
    const int exp10 = std::atoi(std::strchr(sci, 'e') + 1);
    const double unit = std::pow(10.0, exp10 - (digits - 1));
    char other[32];
    std::snprintf(other, sizeof other, "%.*e", digits - 1, nearest + std::copysign(unit, static_cast<double>(value)));
    if (std::strlen(other) == std::strlen(sci) && SameFloat(std::strtof(other, nullptr), value)) {
      std::memcpy(sci, other, sizeof sci);
      break;
    }
  }
  // sci is [-]D[.DDD]e(+|-)XX: its digits and exponent, laid out both ways.
  std::string text = sci;
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  std::string digits = mantissa;
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  char expText[16];
  std::snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  const std::string scientific = mantissa + expText;
  const int n = static_cast<int>(digits.size());
  std::string fixed;
  if (exponent >= n - 1) {
    // An integer: std::to_chars writes its exact digits rather than the shortest and zeros.
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
    fixed = whole;
  } else if (exponent >= 0)
    fixed =
        digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
  else fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // Ties go to fixed, as std::to_chars does.
  return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value) {
  return Portable(first, last, value);
}
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value) {
  return Portable(first, last, value);
}

#if defined(__cpp_lib_to_chars)
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::string FloatToChars(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc{} ? std::string(buf, end) : std::string();
}
std::string FloatToChars(double value, int precision) {
  char buf[48];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  return ec == std::errc{} ? std::string(buf, end) : std::string();
}
#else
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) { return Portable(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) { return Portable(first, last, value); }
std::string FloatToChars(float value) { return PortableFloatToChars(value); }
std::string FloatToChars(double value, int precision) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*g", precision, value);
  return buf;
}
#endif

}  // namespace engine
