/*
 * Checks how Hash128 reads text, prints itself and hashes. Parse takes up to 32 hexadecimal digits
 * as the value itself and hands other text to Compute, which is the first half of SHA-256. The
 * tests use fixed pairs for both paths and seeded random values for the round trip.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "platform/storage/hash128.h"

namespace engine {
namespace {

TEST(Hash128Test, ParseAndPrintFollowTheFixedRule) {
  struct Case {
    std::string text;
    const char* printed;
  };
  // Short input fills from the left: "f" becomes f followed by 31 zeros. Capitals are accepted but
  // print as lower case.
  for (const Case& c : {
           Case{"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},
           Case{"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef"},
           Case{"", "00000000000000000000000000000000"},
           Case{"f", "f0000000000000000000000000000000"},
           Case{"ffffffffffffffffffffffffffffffff", "ffffffffffffffffffffffffffffffff"},
       }) {
    EXPECT_EQ(Hash128::Parse(c.text).ToString(), c.printed) << c.text;
  }
  // Anything that is not plain hexadecimal of at most 32 digits reads as the hash of its bytes.
  for (std::string text : {"Coins150", "CheckPoint1", "-12 g7",
                           "\xC3\xA9"
                           "1",
                           "123456789abcdef0123456789abcdef0123", "JsonInventory{\"Tiers\":[{\"Level\":1}]}"}) {
    EXPECT_EQ(Hash128::Parse(text), Hash128::Compute(text)) << text;
  }
}

TEST(Hash128Test, EveryCharacterOfALongTextCounts) {
  const std::string record = "Json{\"gridList\":[{\"typeBrick\":[0,-1,6,0,1,-1]}],\"level\":12}";
  std::string edited = record;
  // The text ends in 12}, so the third character from the end is the 1 and the level becomes 92.
  edited[edited.size() - 3] = '9';  // the level, far past the first 32 characters
  EXPECT_NE(Hash128::Parse(record), Hash128::Parse(edited));
  EXPECT_EQ(Hash128::Parse(record), Hash128::Parse(std::string(record)));
}

TEST(Hash128Test, PrintedTextParsesBackToTheSameValue) {
  // The fixed seed gives the same 200 values on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i) {
    std::array<std::uint8_t, 16> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    const Hash128 h(bytes);
    EXPECT_EQ(h.ToString().size(), 32u);
    EXPECT_EQ(Hash128::Parse(h.ToString()), h);
  }
  // Zeros are added on the right, so "1" reads as 10 and "01" as 01, each followed by zeros.
  EXPECT_NE(Hash128::Parse("1"), Hash128::Parse("01"));
  EXPECT_EQ(Hash128(), Hash128::Parse(""));
}

TEST(Hash128Test, ComputeIsTheFirstHalfOfSha256) {
  EXPECT_EQ(Hash128::Compute("abc").ToString(), "ba7816bf8f01cfea414140de5dae2223");
  EXPECT_EQ(Hash128::Compute("").ToString(), "e3b0c44298fc1c149afbf4c8996fb924");
  EXPECT_NE(Hash128::Compute("abd"), Hash128::Compute("abc"));
}

}  // namespace
}  // namespace engine
