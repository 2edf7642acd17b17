/*
 * Pins how floats and records pass through JSON text and what the parser refuses. A float travels
 * through FloatValue, DumpCompact, ParseJson and FloatFromJson, and has to come back with the same
 * bits, so a saved value does not drift when it is loaded and saved again. The plain float text
 * has its own tests because it also carries infinities and NaN, for which JSON has no number.
 */
#include "platform/storage/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/storage/float_text.h"

namespace engine {
namespace {

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Writes `value` as a record member, reads it back the way the game does.
std::optional<float> ThroughText(float value, std::string* text = nullptr) {
  Json record = Json::object();
  record["v"] = FloatValue(value);
  const std::string dumped = DumpCompact(record);
  // Set before parsing, so the caller can see the text even when the result is empty.
  if (text) *text = dumped;
  auto parsed = ParseJson(dumped);
  if (!parsed) return std::nullopt;
  return FloatFromJson((*parsed)["v"]);
}

TEST(JsonFloatTest, ShortestTextThatReadsBackAsTheSameFloat) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole values keep ".0", so 3.0f is not written like the integer 3, and large or tiny values
  // switch to an exponent.
  for (const Case& c : {
           Case{0.1f, "0.1"},
           Case{1.0f / 3.0f, "0.33333334"},
           Case{3.0f, "3.0"},
           Case{-2.5f, "-2.5"},
           Case{-0.0f, "-0.0"},
           Case{16777216.0f, "16777216.0"},
           Case{123456.79f, "123456.79"},
           Case{1e20f, "1e+20"},
           Case{FLT_MAX, "3.4028235e+38"},
           Case{FLT_MIN, "1.1754944e-38"},
           Case{std::numeric_limits<float>::denorm_min(), "1e-45"},
           // Its shortest text "7.038531e-26" names a double that narrows to the next float up.
           Case{std::bit_cast<float>(0x15ae43fdu), "7.03853069e-26"},
       }) {
    std::string text;
    auto back = ThroughText(c.value, &text);
    EXPECT_EQ(text, std::string("{\"v\":") + c.text + "}");
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(Bits(*back), Bits(c.value)) << c.text;
  }
}

TEST(JsonFloatTest, RandomFloatsRoundTripBitExactly) {
  std::mt19937 rng(12345);
  int checked = 0;
  while (checked < 200000) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    // Random bit patterns reach every exponent, subnormals included. One in 256 is NaN or infinite
    // and is skipped without being counted.
    if (!std::isfinite(f)) continue;
    ++checked;
    auto back = ThroughText(f);
    ASSERT_TRUE(back) << FloatToText(f);
    ASSERT_EQ(Bits(*back), Bits(f)) << FloatToText(f);
  }
}

TEST(JsonFloatTest, NonFiniteBecomesNull) {
  // Null reads back as no value, so a non-finite float in a record is lost rather than turned into
  // some number.
  EXPECT_TRUE(FloatValue(std::numeric_limits<float>::quiet_NaN()).is_null());
  EXPECT_TRUE(FloatValue(-std::numeric_limits<float>::infinity()).is_null());
}

TEST(JsonFloatTest, FloatFromJsonTakesOnlyNumbersInRange) {
  EXPECT_EQ(FloatFromJson(Json(3)), 3.0f);
  EXPECT_EQ(FloatFromJson(Json(-0.5)), -0.5f);
  EXPECT_EQ(FloatFromJson(Json("1.0")), std::nullopt);
  EXPECT_EQ(FloatFromJson(Json(nullptr)), std::nullopt);
  // Finite as a double but too large for a float: refused, not turned into infinity.
  EXPECT_EQ(FloatFromJson(Json(1e300)), std::nullopt);
  EXPECT_EQ(FloatFromJson(Json(3.4028235e38)), FLT_MAX);  // past FLT_MAX as a double, rounds to it
}

TEST(FloatTextTest, TextFormsReadBack) {
  for (float f : {0.1f, -0.0f, 1e20f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    auto back = FloatFromText(FloatToText(f));
    ASSERT_TRUE(back) << FloatToText(f);
    EXPECT_EQ(Bits(*back), Bits(f));
  }
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::quiet_NaN()), "nan");
  // NaN stands apart from the loop above because only its being NaN is required, not its exact
  // bits.
  EXPECT_TRUE(std::isnan(*FloatFromText("nan")));
  // The whole text must be a number: leading space, trailing letters, hexadecimal, the long
  // spelling of infinity and overflow are all refused.
  for (const char* bad : {"", "1.5x", " 1", "infinity", "0x10", "1e99"}) EXPECT_EQ(FloatFromText(bad), std::nullopt) << bad;
}

TEST(JsonTest, DumpIsCompactAndKeepsMemberOrder) {
  Json record = Json::object();
  record["zeta"] = 1;
  record["alpha"] = Json::array({1, -2, FloatValue(0.5f)});
  record["nested"] = {{"name", "bola \"azul\" ✓"}, {"on", true}, {"none", nullptr}};
  const std::string text = DumpCompact(record);
  EXPECT_EQ(text, R"({"zeta":1,"alpha":[1,-2,0.5],"nested":{"name":"bola \"azul\" ✓","on":true,"none":null}})");
  auto back = ParseJson(text);
  ASSERT_TRUE(back);
  // A second dump gives the same bytes, so parsing keeps both the member order and the number
  // form.
  EXPECT_EQ(DumpCompact(*back), text);
}

TEST(JsonTest, InvalidUtf8IsReplacedNotThrown) {
  // The stray byte becomes the three-byte UTF-8 replacement character. The literals are split so
  // that "b" is not read as another hex digit.
  EXPECT_EQ(DumpCompact(Json(std::string("a\xff"
                                         "b"))),
            "\"a\xef\xbf\xbd"
            "b\"");
}

TEST(JsonTest, BadTextGivesNothing) {
  // The balanced brackets are valid JSON and fail by depth alone, one level past the limit. The
  // 100000 open ones must be refused without exhausting the stack.
  for (const std::string& bad :
       {std::string(""), std::string("{"), std::string("[1,]"), std::string("{\"a\":1} x"), std::string("{'a':1}"),
        std::string("\"\xff\""), std::string("NaN"), std::string("[1] // note"),
        std::string(kJsonMaxDepth + 1, '[') + std::string(kJsonMaxDepth + 1, ']'), std::string(100000, '[')}) {
    EXPECT_EQ(ParseJson(bad), std::nullopt) << bad.substr(0, 20);
  }
  const std::string deepest = std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']');
  EXPECT_TRUE(ParseJson(deepest));
  EXPECT_TRUE(ParseJson("  {\"a\":[]}\n"));
}

}  // namespace
}  // namespace engine
