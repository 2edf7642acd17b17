// Settings layers: the command line over the environment over the files, the first file over a
// later one, and typed reads that refuse a value not of its kind once, naming where it came from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace engine::Settings {
namespace {

// Checks how a setting is looked up across its layers and how typed reads treat a bad value.
// Settings, log and environment belong to the whole process, so the fixture saves the settings and
// empties them before each test, then puts them back. The tests write small files, load them, and
// lay environment and command line values on top. Origin and the log lines then show which layer a
// value came from.
std::optional<Kind> AnyText(std::string_view) { return Kind::Text; }

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = All();
    Clear();
    Log::Clear();
  }
  // Runs after a failed assert too, so variables and files do not leak into the next test.
  void TearDown() override {
    unsetenv("BRICKSHOT_TEST_FILL");
    unsetenv("BRICKSHOT_TEST_NAME");
    ReplaceAll(saved_);
    for (const std::string& path : files_) std::remove(path.c_str());
  }
  // Writes a file, notes it for removal in TearDown and returns its full path, which the tests
  // need to build the expected origins and warnings.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  Snapshot saved_;
  std::vector<std::string> files_;
};

TEST_F(SettingsTest, CommandLineOverEnvironmentOverFilesFirstFileFirst) {
  const std::string ini = File("layers.ini", "test-name = from ini\n\ntest-fill = 10\n");
  const std::string txt = File("layers.txt", "test-name = from txt\ntest-only-txt = old\n");
  // Load order decides: the ini file is loaded first, so its test-name hides the one in the txt
  // file.
  ASSERT_TRUE(LoadFile(ini, AnyText));
  ASSERT_TRUE(LoadFile(txt, AnyText));
  EXPECT_FALSE(LoadFile(::testing::TempDir() + "no-such.ini", AnyText));
  EXPECT_EQ(GetOr("test-name", ""), "from ini");
  EXPECT_EQ(Origin("test-name"), ini + ":1");
  EXPECT_EQ(GetOr("test-only-txt", ""), "old");
  EXPECT_EQ(GetInt("test-fill", 0), 10);
  EXPECT_EQ(Origin("test-fill"), ini + ":3");

  // The variable is the key in capitals with underscores for dashes. It is set after the files
  // were loaded and test-fill was read, so a read must not hold on to an earlier result.
  setenv("BRICKSHOT_TEST_FILL", "20", 1);
  setenv("BRICKSHOT_TEST_NAME", "from env", 1);
  EXPECT_EQ(GetInt("test-fill", 0), 20);
  EXPECT_EQ(Origin("test-fill"), "BRICKSHOT_TEST_FILL");
  // Set fills the command line layer, the topmost. test-name is not set there, so its environment
  // value still shows below.
  Set("test-fill", "30");
  EXPECT_EQ(GetInt("test-fill", 0), 30);
  EXPECT_EQ(Origin("test-fill"), "the command line");
  EXPECT_EQ(GetOr("test-name", ""), "from env");

  // Unset takes away only the command line value; with the variable gone as well, the 10 from the
  // file is back.
  Unset("test-fill");
  unsetenv("BRICKSHOT_TEST_FILL");
  EXPECT_EQ(GetInt("test-fill", 0), 10) << "each layer below shows again";
}

TEST_F(SettingsTest, TypedReadsAreStrictAndSayWhereTheBadValueCameFrom) {
  const struct {
    const char* value;
    bool isInt, isFloat, isBool;
  } cases[] = {
      {"12", true, true, false}, {"12abc", false, false, false}, {" 12", false, false, false}, {"1.5", false, true, false},
      {"1", true, true, true},   {"on", false, false, true},     {"", false, false, false},    {"inf", false, false, false},
  };
  for (const auto& c : cases) {
    Set("test-value", c.value);
    // atoi would read "12abc" and " 12" as 12, so it gives the expected value only for cases
    // marked as integers; the others must return the default, -7.
    EXPECT_EQ(GetInt("test-value", -7), c.isInt ? std::atoi(c.value) : -7) << c.value;
    EXPECT_EQ(GetFloat("test-value", -7.f), c.isFloat ? std::strtof(c.value, nullptr) : -7.f) << c.value;
    EXPECT_EQ(GetBool("test-value", false), c.isBool) << c.value;
  }
  Unset("test-value");
  const std::string ini = File("typed.ini", "# the fill\ntest-fill = 12abc\n");
  ASSERT_TRUE(LoadFile(ini, AnyText));  // a text key: the file takes it, the typed read refuses it
  // Empties the log so that the count below covers only the next two reads.
  Log::Clear();
  EXPECT_EQ(GetInt("test-fill", 5), 5);
  EXPECT_EQ(GetInt("test-fill", 5), 5);
  ASSERT_EQ(Log::Lines().size(), 1u) << "one line, not one per read";
  EXPECT_EQ(Log::Lines()[0].text, "settings: test-fill (" + ini + ":2) wants a whole number, not '12abc'; using the default");
}

TEST_F(SettingsTest, SlipsInAFileAreLoggedWithFileAndLine) {
  auto kinds = [](std::string_view key) -> std::optional<Kind> {
    if (key == "test-fill") return Kind::Integer;
    return std::nullopt;
  };
  const std::string ini = File("slips.ini", "test-fill = 3\nwhat = ever\ntest-fill = 4x\n");
  ASSERT_TRUE(LoadFile(ini, kinds));
  EXPECT_EQ(GetInt("test-fill", 0), 3);
  EXPECT_TRUE(Log::Contains("settings: " + ini + ":2: unknown setting 'what'"));
  EXPECT_TRUE(Log::Contains("settings: " + ini + ":3: test-fill wants a whole number, not '4x'"));
}

}  // namespace
}  // namespace engine::Settings
