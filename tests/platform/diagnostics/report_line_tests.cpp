// A report line is whole JSON whatever it carries: odd bytes, long messages, too many frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/report_line.h"

using namespace engine::diagnostics;

namespace {
// Both tests format a report into a buffer of a chosen size and read it back with a JSON parser,
// so a bad escape or a line cut halfway throws and fails the test. The newline may appear only as
// the last byte of the returned length.
nlohmann::json Line(const ReportFields& f, std::size_t cap = 16384) {
  std::vector<char> buf(cap);
  const std::size_t n = FormatReportLine(buf.data(), buf.size(), f);
  EXPECT_GT(n, 0u);
  EXPECT_EQ(buf[n - 1], '\n');
  EXPECT_EQ(std::string(buf.data(), n - 1).find('\n'), std::string::npos) << "one line";
  return nlohmann::json::parse(std::string(buf.data(), n));
}
}  // namespace

TEST(ReportLine, CarriesEveryFieldAndEscapesTexts) {
  StackFrame frames[2] = {{0x1234, "_ZN4Game6UpdateEv", "game/x.cpp", 12}, {0xabc, nullptr, nullptr, 0}};
  ReportFields f;
  f.unixMillis = 1798105488123;  // 2026-12-24T09:44:48.123Z
  f.kind = "crash";
  f.fatal = true;
  // \xFF cannot start a UTF-8 character and the final \xC3 lacks its second byte, so each becomes
  // one question mark. Keep the space after \xA9, or the escape would take in "bad" as hex digits.
  f.message = "quote \" backslash \\ tab \t bell \x07 \xC3\xA9 bad \xFF\xC3";
  f.version = "0.1.0";
  f.recording = "/tmp/a \"b\".rec";
  f.frames = frames;
  f.frameCount = 2;
  const auto j = Line(f);
  EXPECT_EQ(j["time"], "2026-12-24T09:44:48.123Z");
  EXPECT_EQ(j["kind"], "crash");
  EXPECT_EQ(j["fatal"], true);
  EXPECT_EQ(j["message"], "quote \" backslash \\ tab \t bell \x07 \xC3\xA9 bad ??");
  EXPECT_EQ(j["version"], "0.1.0");
  EXPECT_EQ(j["recording"], "/tmp/a \"b\".rec");
  ASSERT_EQ(j["backtrace"].size(), 2u);
  EXPECT_EQ(j["backtrace"][0]["pc"], "0x1234");
  EXPECT_EQ(j["backtrace"][0]["function"], "_ZN4Game6UpdateEv");
  EXPECT_EQ(j["backtrace"][0]["line"], 12);
  // A frame without a symbol leaves the key out, unlike a null recording, which is written as JSON
  // null.
  EXPECT_FALSE(j["backtrace"][1].contains("function"));
  f.recording = nullptr;
  EXPECT_TRUE(Line(f)["recording"].is_null());
}

TEST(ReportLine, CutsLongMessagesAtACharacterAndDropsFramesThatDoNotFit) {
  std::string message;
  for (int i = 0; i < 2000; ++i) message += "\xC3\xA9";  // two bytes each
  std::vector<StackFrame> frames(200, StackFrame{0xdeadbeef, "some_function_name", "some/long/file/name.cpp", 100});
  ReportFields f;
  f.message = message;
  f.frames = frames.data();
  f.frameCount = frames.size();
  // The two names alone take 41 bytes a frame, 8200 for 200 frames, so 4096 cannot hold them all.
  const auto j = Line(f, 4096);
  EXPECT_EQ(j["message"].get<std::string>().size(), kMaxMessageBytes);
  EXPECT_GT(j["backtrace"].size(), 0u);
  EXPECT_LT(j["backtrace"].size(), 200u);
}
