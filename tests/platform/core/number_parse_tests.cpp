// The number parser of the command lines and scripts: what it takes and what it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/number_parse.h"

namespace {

// Runs texts through the integer, unsigned and float parsers and compares the optional each
// returns, where an empty optional means refused. Expected values are mostly laid out in tables,
// and the failing text is printed in quotes so that stray spaces show.
struct IntCase {
  std::string text;
  std::optional<long long> want;
};

TEST(NumberParseTest, IntegersAreTheWholeTextWithinTheRange) {
  // With the range -1000 to 1000 used below, "1001" and "-1001" are well-formed numbers refused
  // for their size alone, while leading zeros stay decimal, so "007" is 7.
  const std::vector<IntCase> cases = {
      {"42", 42},
      {"-7", -7},
      {"007", 7},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"", std::nullopt},
      {"1001", std::nullopt},
      {"-1001", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5", std::nullopt},
      {"12abc", std::nullopt},
  };
  for (const IntCase& c : cases) EXPECT_EQ(engine::ParseInteger(c.text, -1000, 1000), c.want) << '"' << c.text << '"';
}

TEST(NumberParseTest, TheWholeRangeOfSixtyFourBits) {
  EXPECT_EQ(engine::ParseInteger("-9223372036854775808", INT64_MIN, INT64_MAX), INT64_MIN);
  EXPECT_EQ(engine::ParseInteger("9223372036854775807", INT64_MIN, INT64_MAX), INT64_MAX);
  // One past the largest signed value must be refused, not wrapped or clamped.
  EXPECT_EQ(engine::ParseInteger("9223372036854775808", INT64_MIN, INT64_MAX), std::nullopt);
  EXPECT_EQ(engine::ParseUnsigned("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(engine::ParseUnsigned("18446744073709551616"), std::nullopt);
  EXPECT_EQ(engine::ParseUnsigned("-1"), std::nullopt);
}

TEST(NumberParseTest, FloatsAreFiniteAndWhole) {
  EXPECT_EQ(engine::ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(engine::ParseFloat("-2"), -2.f);
  EXPECT_EQ(engine::ParseFloat("3e-1"), 0.3f);
  // "1e40" is well formed but beyond the largest float, about 3.4e38, so it is refused like the
  // written "inf".
  for (const char* bad : {"", "inf", "nan", "1e40", " 1", "1 ", "+1", "1,5", "1.5x"})
    EXPECT_EQ(engine::ParseFloat(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
