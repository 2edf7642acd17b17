// The reporter on a real folder: what reaches errors.jsonl, what never does, and the cap.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/diagnostics/error_log_file.h"
#include "platform/diagnostics/error_report.h"

using namespace engine::diagnostics;
namespace fs = std::filesystem;

namespace {

// Runs the error reporter on a folder of its own for each test and reads back the JSON lines it
// leaves. Errors reach it through the log, a failed check or a direct call, and its own writer
// puts them in the file. Tests that read the finished file therefore end the reporter first, by
// closing its block. Others cover the size cap, a file that blocks its writer, and a last line cut
// short.
class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests running side by side out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("brickshot-errors-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  ErrorReporterOptions Options(std::size_t maxBytes = kMaxErrorsFileBytes) const {
    ErrorReporterOptions o;
    o.dataDir = dir_;
    o.version = "9.9.9";
    o.maxFileBytes = maxBytes;
    o.crashHandlers = false;
    return o;
  }
  // The limit of 100000 is far above what a test writes, so this returns the whole file. parse
  // throws on a broken line, which makes each call also a check that the lines are whole.
  std::vector<nlohmann::json> Reports() const {
    std::vector<nlohmann::json> out;
    const auto lines = LastReportLines(dir_ / kErrorsFileName, 100000);
    for (const std::string& l : lines.value()) out.push_back(nlohmann::json::parse(l));
    return out;
  }
  fs::path dir_;
};

}  // namespace

TEST_F(ErrorReportTest, LoggedErrorsAndChecksAreReportedWithTheRecordingAndNoValues) {
  {
    ErrorReporter reporter(Options());
    AddSecret("s3cr3t-app-key");
    engine::Log::Info("an information line is no report");
    engine::Log::Error("PlayerSaves: \"CheckPoint\" 4000 is outside 1..99999, read 'x{\"Coins\":12}'");
    // Set between two errors on purpose: the first report must have a null recording, the second
    // this path.
    SetRecordingName("/tmp/session.rec");
    engine::Log::ErrorAs("test", "the key s3cr3t-app-key leaked");
#ifdef NDEBUG
    // Runs only with NDEBUG, and the counts below follow: three reports with it, two without.
    ENGINE_CHECK(false, "a check that fails");
#endif
  }
  // The reporter is gone by now, so this must not raise the number of reports counted below.
  engine::Log::Error("after the reporter: nowhere");
  const auto r = Reports();
#ifdef NDEBUG
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2]["kind"], "check");
  EXPECT_NE(r[2]["message"].get<std::string>().find("a check that fails"), std::string::npos);
#else
  ASSERT_EQ(r.size(), 2u);
#endif
  EXPECT_EQ(r[0]["kind"], "error");
  // 4000 and the range 1..99999 each become #, and the text in single quotes shrinks to an
  // ellipsis (bytes E2 80 A6). The name in double quotes stays.
  EXPECT_EQ(r[0]["message"], "PlayerSaves: \"CheckPoint\" # is outside #, read '\xE2\x80\xA6'");
  EXPECT_TRUE(r[0]["recording"].is_null());
  EXPECT_EQ(r[0]["version"], "9.9.9");
  EXPECT_EQ(r[1]["kind"], "test");
  EXPECT_EQ(r[1]["message"], "the key *** leaked");
  EXPECT_EQ(r[1]["recording"], "/tmp/session.rec");
  // The backtrace names the caller.
  bool named = false;
  // value() gives "" for a frame without a function name, where plain indexing would not. The
  // test's name is part of the class gtest generates, so it appears in the caller's frame.
  for (const auto& f : r[0]["backtrace"])
    named = named || f.value("function", "").find("LoggedErrorsAndChecks") != std::string::npos;
  EXPECT_TRUE(named) << r[0]["backtrace"].dump();
}

TEST_F(ErrorReportTest, TheFileKeepsTheNewestReportsUnderItsCap) {
  constexpr std::size_t kCap = 64 * 1024;
  {
    ErrorReporter reporter(Options(kCap));
    // 65536 bytes over 400 reports is about 163 each; the lines must be longer than that on
    // average for the cap to be reached, which the check for fewer than 400 confirms.
    for (int i = 0; i < 400; ++i) ReportError("test", "report " + std::to_string(i));
  }
  EXPECT_LE(fs::file_size(dir_ / kErrorsFileName), kCap);
  const auto r = Reports();
  ASSERT_FALSE(r.empty());
  EXPECT_LT(r.size(), 400u);
  EXPECT_EQ(r.back()["message"], "report 399");
  // Opening again over a full file makes room for a fatal line at once.
  { ErrorReporter again(Options(kCap)); }
  // After opening, the file must leave space for one line of the greatest length.
  EXPECT_LE(fs::file_size(dir_ / kErrorsFileName) + kMaxReportLineBytes, kCap);
}

// The frame that reports an error waits for neither the debug information nor the disk: here the
// file is a pipe nobody reads yet, which holds any writer until a reader comes.
TEST_F(ErrorReportTest, TheReportingThreadDoesNotWaitForTheFile) {
  fs::create_directories(dir_);
  const fs::path pipe = dir_ / kErrorsFileName;
  // Opening a pipe for writing blocks until someone opens it for reading, so it acts as a disk
  // that does not answer.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ErrorReporter reporter(Options());
  // Written by one thread and polled by the other, hence atomic.
  std::atomic<bool> returned{false};
  std::thread frame([&] {
    engine::Log::Error("a cloud request failed");
    returned = true;
  });
  // Waits at most about 10 seconds (1000 times 10 ms) and stops as soon as the thread is through.
  for (int i = 0; i < 1000 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(returned) << "the reporting thread waited for the file";
  // Reading lets the reporter's own writer through; the line is whole and named as before.
  std::ifstream in(pipe);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  frame.join();
  const nlohmann::json r = nlohmann::json::parse(line);
  EXPECT_EQ(r["message"], "a cloud request failed");
  bool named = false;
  for (const auto& f : r["backtrace"]) named = named || f.value("function", "").find("TheReportingThread") != std::string::npos;
  EXPECT_TRUE(named) << r["backtrace"].dump();
}

TEST_F(ErrorReportTest, ATornLastLineIsNoReportAndTheToolReadsTheRest) {
  fs::create_directories(dir_);
  // The third line has no closing newline, like a write cut off midway.
  std::ofstream(dir_ / kErrorsFileName) << "{\"kind\":\"a\"}\n{\"kind\":\"b\"}\n{\"kind\":\"cut sh";
  const auto lines = LastReportLines(dir_ / kErrorsFileName, 1);
  ASSERT_TRUE(lines);
  // Asked for one line, the reader returns "b": the torn line is skipped and does not use up the
  // limit.
  EXPECT_EQ(*lines, std::vector<std::string>{"{\"kind\":\"b\"}"});
  // A file that does not exist gives an empty list, not an error.
  EXPECT_EQ(LastReportLines(dir_ / "none.jsonl", 5)->size(), 0u);
}
