// The log: which lines reach the console at each level and how they are marked, and the log
// file that keeps every line and starts again past its cap without losing the lines before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level_ = Log::ConsoleLevel();
    echo_ = Log::Echo();
    Log::SetEcho(true);
    Log::Clear();
    dir_ = std::filesystem::path(::testing::TempDir()) / ("log-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    Log::CloseFile();
    Log::SetConsoleLevel(level_);
    Log::SetEcho(echo_);
    std::filesystem::remove_all(dir_);
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  LogLevel level_{};
  bool echo_ = true;
  std::filesystem::path dir_;
};

TEST_F(LogTest, ConsoleShowsItsLevelAndAboveMarkedByLevelAndKeepsEveryLine) {
  struct Case {
    LogLevel console;
    const char* stderrText;
  };
  const Case cases[] = {
      {LogLevel::Info, "plain\nwarning: careful\nerror: broken\n"},
      {LogLevel::Warning, "warning: careful\nerror: broken\n"},
      {LogLevel::Error, "error: broken\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Log::LevelName(c.console));
    Log::Clear();
    Log::SetConsoleLevel(c.console);
    ::testing::internal::CaptureStderr();
    Log::Info("plain");
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText);
    // The buffer (the dump's log) keeps everything, unmarked, whatever the console shows.
    ASSERT_EQ(Log::Lines().size(), 3u);
    EXPECT_EQ(Log::Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(Log::Lines()[1].text, "careful");
  }
  Log::SetEcho(false);
  ::testing::internal::CaptureStderr();
  Log::Error("silenced");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, LevelNamesAreTheSettingsValues) {
  EXPECT_EQ(Log::ParseLevel("info"), LogLevel::Info);
  EXPECT_EQ(Log::ParseLevel("warning"), LogLevel::Warning);
  EXPECT_EQ(Log::ParseLevel("error"), LogLevel::Error);
  for (const char* bad : {"", "Info", "debug", "warn", " error"}) EXPECT_EQ(Log::ParseLevel(bad), std::nullopt) << bad;
}

TEST_F(LogTest, FileKeepsEveryLevelAndStartsAgainPastItsCap) {
  Log::SetEcho(false);
  const auto file = dir_ / "state" / "brickshot.log";
  ASSERT_TRUE(Log::OpenFile(file, 200));  // makes the folder
  Log::Info("first line");
  Log::Warning("second line");
  std::string text = Read(file);
  EXPECT_NE(text.find(" info first line\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" warning second line\n"), std::string::npos) << text;

  // Past 200 bytes the file moves to .1 and starts again: the lines before are still there.
  for (int i = 0; i < 10; ++i) Log::Info("filler line number " + std::to_string(i));
  Log::CloseFile();
  const auto old = dir_ / "state" / "brickshot.log.1";
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_LE(std::filesystem::file_size(file), 200u);
  EXPECT_LE(std::filesystem::file_size(old), 200u + 80u);  // the line that crossed the cap
  const std::string both = Read(old) + Read(file);
  EXPECT_NE(both.find("filler line number 9"), std::string::npos);

  // A file already past its cap at the start is moved aside before anything is written.
  std::ofstream(file, std::ios::trunc) << std::string(300, 'x') << "\n";
  ASSERT_TRUE(Log::OpenFile(file, 200));
  Log::Info("fresh");
  Log::CloseFile();
  EXPECT_EQ(Read(old).size(), 301u);
  EXPECT_NE(Read(file).find(" info fresh\n"), std::string::npos);
}

TEST_F(LogTest, AFileThatCannotBeOpenedSaysWhyAndTheLogGoesOn) {
  Log::SetEcho(false);
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "a-file") << "not a folder";
  std::string why;
  EXPECT_FALSE(Log::OpenFile(dir_ / "a-file" / "brickshot.log", 1000, &why));
  EXPECT_NE(why.find("a-file"), std::string::npos) << why;
  EXPECT_TRUE(Log::FilePath().empty());
  Log::Info("still kept");
  EXPECT_TRUE(Log::Contains("still kept"));
}

}  // namespace
}  // namespace engine
