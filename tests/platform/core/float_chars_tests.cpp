// The browser build reads and writes floats by the C library where its standard library lacks
// std::from_chars / std::to_chars for them; here both ways run side by side on the same values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "platform/core/float_chars.h"

namespace engine {
namespace {

// Compares the portable float reader and writer with the standard library, which is the reference,
// so no expected value is written out by hand. Each text goes through both parsers, as float and
// as double, and they must agree on error code, stop position and value. Writing is compared for
// chosen floats, for the powers of two a float can hold, and for random bit patterns.
template <class T>
void ExpectSameRead(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  T a = T(42), b = T(42);
  const auto std_ = std::from_chars(first, last, a);
  const auto ours = PortableFloatFromChars(first, last, b);
  EXPECT_EQ(std_.ec, ours.ec) << text;
  // Compared as offsets so a failure prints a readable number: "1.5abc" has to stop at 3 in both.
  EXPECT_EQ(std_.ptr - first, ours.ptr - first) << text;
  // After an error such as 1e400 only the code and the stop position have to agree; the values are
  // not looked at.
  if (std_.ec == std::errc{} && !std::isnan(a)) {
    EXPECT_EQ(a, b) << text;
    // -0.0 == 0.0 holds, so a lost minus sign would pass the line above.
    EXPECT_EQ(std::signbit(a), std::signbit(b)) << text;
  }
  // NaN is unequal even to itself, so it gets its own check.
  if (std_.ec == std::errc{} && std::isnan(a)) {
    EXPECT_TRUE(std::isnan(b)) << text;
  }
}

TEST(FloatCharsTest, ReadsWhatFromCharsReads) {
  for (const char* text : {"0",
                           "-0",
                           "1.5",
                           "0.1",
                           "-2.5e-3",
                           "3E+2",
                           ".5",
                           "5.",
                           ".",
                           "-",
                           "",
                           "+1",
                           " 1",
                           "1 ",
                           "1e",
                           "1e+",
                           "1e-x",
                           "1.5abc",
                           "0x1p3",
                           "00012",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "1e-310",
                           "1e-40",
                           "1e-46",
                           "3.4028236e38",
                           "3.4028234e38",
                           "inf",
                           "-Infinity",
                           "INFINITE",
                           "infx",
                           "nan",
                           "-nan",
                           "NaN(123)",
                           "nan(",
                           "nan(1 2)",
                           "123456789012345678901234567890",
                           "2.2250738585072011e-308"}) {
    // The two types part ways on some texts: 1e-46 is out of range for a float but an ordinary
    // double.
    ExpectSameRead<float>(text);
    ExpectSameRead<double>(text);
  }
}

TEST(FloatCharsTest, WritesWhatToCharsWrites) {
  auto expectSame = [](float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    ASSERT_EQ(ec, std::errc{});
    // std::to_chars writes no terminating zero, so end bounds the string. A failure prints the
    // bits, which identify the float exactly.
    EXPECT_EQ(PortableFloatToChars(v), std::string(buf, end)) << std::bit_cast<std::uint32_t>(v);
  };
  for (float v : {0.0f, -0.0f, 1.0f, 0.1f, 100.0f, 1e10f, 1.5e-7f, 123456.0f, 1234567.0f, 12345678.0f, 3.4028235e38f, 1e-45f,
                  1.17549435e-38f, 7.038531e-26f})
    expectSame(v);
  // Powers of two, where a float's neighbours are unevenly spaced.
  for (int e = -149; e <= 127; ++e) expectSame(std::ldexp(1.0f, e));
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 rng(2027);
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    // Random bits also form infinities and NaNs, which are left out here.
    if (std::isfinite(v)) expectSame(v);
  }
}

}  // namespace
}  // namespace engine
