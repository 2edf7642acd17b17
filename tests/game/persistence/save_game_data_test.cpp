// The saved game's JSON form: exact text, floats bit for bit, and records of the wrong shape.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/persistence/save_game_data.h"

namespace {

// Checks the saved game's JSON writer and parser against each other and against fixed text. Sample
// builds a small valid record that the writing tests compare with exact text, with the dump of the
// JSON tree and with what ParseSaveGameData reads back. The refusal tests work the other way
// round: they start from a record known to parse, change one thing or exceed a size bound, and
// expect no record and a filled-in reason.
SaveGameData Sample() {
  SaveGameData r;
  // Each row lists typeBrick, totalLifeBrick and lifeBrick in that order, so cell 0 here has code
  // 0, a total life of 3 and 1 left.
  r.gridList.push_back({{0, -1, 6, 1, 2, 7}, {3, 0, 0, 2, 5, 0}, {1, 0, 0, 2, 4, 0}});
  r.gridList.push_back({{4, 3, -1, -1, 0, 6}, {9, 9, 0, 0, 9, 0}, {9, 8, 0, 0, 7, 0}});
  r.ballPosition = {-1.5f, 0.f};
  r.direction = {0.1f, 0.9f};
  r.ballsAmount = 3;
  r.level = 4;
  return r;
}

TEST(SaveGameDataJson, ExactCompactTextInMemberOrder) {
  // Floats appear in their short form: 0.1f is written as 0.1, not as the longer decimal of its
  // exact binary value, and zero keeps a fraction as 0.0.
  EXPECT_EQ(ToJsonText(Sample()),
            "{\"gridList\":[{\"typeBrick\":[0,-1,6,1,2,7],\"totalLifeBrick\":[3,0,0,2,5,0],"
            "\"lifeBrick\":[1,0,0,2,4,0]},{\"typeBrick\":[4,3,-1,-1,0,6],\"totalLifeBrick\":[9,9,0,0,9,0],"
            "\"lifeBrick\":[9,8,0,0,7,0]}],\"ballPosition\":{\"x\":-1.5,\"y\":0.0},"
            "\"direction\":{\"x\":0.1,\"y\":0.9},\"ballsAmount\":3,\"level\":4,\"ressurect\":false}");
  EXPECT_EQ(ToJsonText(SaveGameData{}),
            "{\"gridList\":[],\"ballPosition\":{\"x\":0.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
            "\"ballsAmount\":0,\"level\":0,\"ressurect\":false}");
  const auto back = ParseSaveGameData(ToJsonText(Sample()));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Sample());
}

// The text is written straight out; it must stay the tree's dump byte for byte, edge values too.
TEST(SaveGameDataJson, TextIsTheTreesDump) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  std::vector<SaveGameData> records{SaveGameData{}, Sample()};
  SaveGameData wide = Sample();
  // The row is only written, never parsed, so its numbers need not make a playable board; they
  // cover the longest ints and both signs.
  wide.gridList.push_back({{kMin, kMax, 0, -1, 10, 99}, {kMax, 1, 0, 0, 0, 123456789}, {kMin, 0, 0, 0, 0, -7}});
  wide.ballsAmount = kMin;
  wide.level = kMax;
  wide.ressurect = true;
  records.push_back(wide);
  // Negative zero must keep its sign, and 1e-45f is the smallest float above zero. JSON has no
  // number for NaN or infinity, so both writers must agree on what stands in their place.
  const float floats[][2] = {{-0.f, 1e-45f},
                             {std::numeric_limits<float>::max(), -std::numeric_limits<float>::min()},
                             {std::nanf(""), kInf},
                             {-kInf, 7.038531e-26f},
                             {1e20f, 3.f}};
  for (const auto& f : floats) {
    SaveGameData r = Sample();
    r.ballPosition = {f[0], f[1]};
    // The pair is swapped here, so each value passes through both an x and a y member.
    r.direction = {f[1], f[0]};
    records.push_back(r);
  }
  // The tree built by ToJson is the reference; a member added to one writer and not to the other
  // fails here.
  for (const SaveGameData& r : records) EXPECT_EQ(ToJsonText(r), engine::DumpCompact(ToJson(r)));
}

TEST(SaveGameDataJson, FloatsReadBackAsTheSame32Bits) {
  const float values[] = {0.1f,
                          1.f / 3.f,
                          -0.f,
                          1e-45f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -123456.789f,
                          std::nextafter(0.7071f, 1.f),
                          5.4f};
  for (float v : values) {
    SaveGameData r;
    r.ballPosition = {v, -v};
    // For 1e-45f the division rounds to zero, so that pass also covers a plain zero; for the
    // others it mostly gives values with long fractions.
    r.direction = {v / 7.f, 0.1f};
    const auto back = ParseSaveGameData(ToJsonText(r));
    // Even the largest float is accepted: parsing checks that a number fits a float, not that it
    // suits a game.
    ASSERT_TRUE(back) << v;
    // Bits are compared because -0.f == 0.f is true, so a plain comparison would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->ballPosition.x), std::bit_cast<std::uint32_t>(v));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->ballPosition.y), std::bit_cast<std::uint32_t>(-v));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->direction.x), std::bit_cast<std::uint32_t>(v / 7.f));
  }
}

TEST(SaveGameDataJson, WrongShapesAreRefusedWithAReason) {
  const std::string row = "{\"typeBrick\":[0,-1,6,1,2,7],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}";
  const std::string tail =
      ",\"ballPosition\":{\"x\":1.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
      "\"ballsAmount\":3,\"level\":4,\"ressurect\":false}";
  // Puts one row text into an otherwise good record, so a refusal can only come from that row.
  auto with = [&](const std::string& r) { return "{\"gridList\":[" + r + "]" + tail; };
  // Without this check, a mistake in the shared text would make every case built on it pass for
  // the wrong reason.
  ASSERT_TRUE(ParseSaveGameData(with(row))) << "the base case is good";
  ASSERT_TRUE(ParseSaveGameData(with(row) + "  ")) << "whitespace around the text is fine";

  // After broken or foreign JSON come rows with 5 or 7 cells, a missing list, codes 5, 8 and -2,
  // and lives that are a fraction, a string or 2147483648, one past the largest int. The rest
  // spoil the other members: 1e39 is beyond the largest float of about 3.4e38, and 3.0 is refused
  // where an integer belongs.
  const std::string cases[] = {
      "",
      "not json",
      "{\"gridList\":[",
      "[]",
      "42",
      "{}",
      with(row).substr(0, with(row).size() - 1),
      "{\"ballPosition\":{\"x\":1.0,\"y\":0.0}}",
      "{\"gridList\":{}" + tail,
      with("[1,2,3]"),
      with("{\"typeBrick\":[0,-1,6,1,2],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}"),
      with("{\"typeBrick\":[0,-1,6,1,2,7,0],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}"),
      with("{\"typeBrick\":[0,-1,6,1,2,7],\"totalLifeBrick\":[3,0,0,2,5,0]}"),
      with("{\"typeBrick\":[0,-1,6,1,2,5],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}"),
      with("{\"typeBrick\":[0,-1,6,1,2,8],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}"),
      with("{\"typeBrick\":[0,-2,6,1,2,7],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}"),
      with("{\"typeBrick\":[0,-1,6,1,2,7],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1.5,0,0,2,4,0]}"),
      with("{\"typeBrick\":[0,-1,6,1,2,7],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[\"1\",0,0,2,4,0]}"),
      with("{\"typeBrick\":[0,-1,6,1,2,7],\"totalLifeBrick\":[2147483648,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":{\"x\":1.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3,\"level\":4,\"ressurect\":false}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":{\"x\":null,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3,\"level\":4,\"ressurect\":false}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":[1.0,0.0],\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3,\"level\":4,\"ressurect\":false}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":{\"x\":1e39,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3,\"level\":4,\"ressurect\":false}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":{\"x\":1.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3.0,\"level\":4,\"ressurect\":false}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":{\"x\":1.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3,\"ressurect\":false}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":{\"x\":1.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3,\"level\":4,\"ressurect\":\"false\"}"),
      "{\"gridList\":[]," + std::string("\"ballPosition\":{\"x\":1.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
                                        "\"ballsAmount\":3,\"level\":4}"),
  };
  for (const auto& text : cases) {
    // Declared inside the loop so that it starts empty; a reason left from an earlier case could
    // otherwise satisfy the check below.
    std::string why;
    EXPECT_FALSE(ParseSaveGameData(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

// Records past the size bounds are refused, however well formed; the longest allowed is read.
TEST(SaveGameDataJson, RecordsPastTheSizeBoundsAreRefused) {
  const std::string row = "{\"typeBrick\":[0,-1,6,1,2,7],\"totalLifeBrick\":[3,0,0,2,5,0],\"lifeBrick\":[1,0,0,2,4,0]}";
  // Joins n copies of the row with commas, then adds pad spaces after the list's closing bracket,
  // where JSON allows whitespace, so the text grows while the record stays the same.
  auto rows = [&](std::size_t n, std::size_t pad = 0) {
    std::string list;
    for (std::size_t i = 0; i < n; ++i) list += (i ? "," : "") + row;
    return "{\"gridList\":[" + list + "]" + std::string(pad, ' ') +
           ",\"ballPosition\":{\"x\":1.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},"
           "\"ballsAmount\":3,\"level\":4,\"ressurect\":false}";
  };
  // Exactly the limit is accepted and the first case below has one row more, which pins the bound
  // from both sides.
  EXPECT_TRUE(ParseSaveGameData(rows(kMaxStoredRows)));
  const struct {
    const char* what;
    std::string text;
    // The expected words tell the two bounds apart. A hundred thousand rows break both, yet the
    // reason must be the length, so the text is measured before rows are counted.
    const char* reason;
  } cases[] = {
      {"one row too many", rows(kMaxStoredRows + 1), "more than"},
      {"a hundred thousand rows", rows(100000), "longer than"},
      {"a short record padded past the text bound", rows(1, kMaxSavedGameBytes), "longer than"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseSaveGameData(c.text, &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
