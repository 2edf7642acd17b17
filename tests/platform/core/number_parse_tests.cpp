// The number parser of the command lines and scripts: what each form takes and refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/number_parse.h"

namespace {

using engine::NumberForm;

struct IntCase {
  std::string text;
  NumberForm form;
  std::optional<long long> want;
};

TEST(NumberParseTest, IntegersInEachForm) {
  constexpr long long kMin = -1000, kMax = 1000;
  const std::vector<IntCase> cases = {
      {"42", NumberForm::Exact, 42},        {"-7", NumberForm::Exact, -7},
      {"007", NumberForm::Exact, 7},        {"+5", NumberForm::Exact, std::nullopt},
      {" 5", NumberForm::Exact, std::nullopt}, {"5 ", NumberForm::Exact, std::nullopt},
      {"", NumberForm::Exact, std::nullopt}, {"1001", NumberForm::Exact, std::nullopt},
      {"0x10", NumberForm::Exact, std::nullopt}, {"1.5", NumberForm::Exact, std::nullopt},
      {" \t+5", NumberForm::CLibrary, 5},   {"\n-1000", NumberForm::CLibrary, -1000},
      {"+-5", NumberForm::CLibrary, std::nullopt}, {"- 5", NumberForm::CLibrary, std::nullopt},
      {" ", NumberForm::CLibrary, std::nullopt}, {"5 ", NumberForm::CLibrary, std::nullopt},
      {"-1001", NumberForm::CLibrary, std::nullopt}, {"12abc", NumberForm::CLibrary, std::nullopt},
  };
  for (const IntCase& c : cases)
    EXPECT_EQ(engine::ParseInteger(c.text, kMin, kMax, c.form), c.want) << '"' << c.text << '"';
}

TEST(NumberParseTest, TheWholeRangeOfSixtyFourBits) {
  for (NumberForm f : {NumberForm::Exact, NumberForm::CLibrary}) {
    EXPECT_EQ(engine::ParseInteger("-9223372036854775808", INT64_MIN, INT64_MAX, f), INT64_MIN);
    EXPECT_EQ(engine::ParseInteger("9223372036854775807", INT64_MIN, INT64_MAX, f), INT64_MAX);
    EXPECT_EQ(engine::ParseInteger("9223372036854775808", INT64_MIN, INT64_MAX, f), std::nullopt);
    EXPECT_EQ(engine::ParseUnsigned("18446744073709551615", f), UINT64_MAX);
    EXPECT_EQ(engine::ParseUnsigned("18446744073709551616", f), std::nullopt);
  }
  EXPECT_EQ(engine::ParseUnsigned("-1", NumberForm::Exact), std::nullopt);
  EXPECT_EQ(engine::ParseUnsigned(" -1", NumberForm::CLibrary), UINT64_MAX);  // as strtoull reads it
}

TEST(NumberParseTest, FloatsAreFiniteAndWhole) {
  EXPECT_EQ(engine::ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(engine::ParseFloat("-2"), -2.f);
  EXPECT_EQ(engine::ParseFloat("3e-1"), 0.3f);
  for (const char* bad : {"", "inf", "nan", "1e40", " 1", "1 ", "+1", "1,5", "1.5x"})
    EXPECT_EQ(engine::ParseFloat(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
