// Settings files read with the INI rules: the lines a person writes, the slips they make, and one
// warning per slip naming the file and the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "platform/core/settings_file.h"

namespace engine::Settings {
namespace {

// Runs settings text through the parser and checks both results: the entries it returns and the
// warnings it appends. The function here plays the caller's list of known settings, telling the
// parser what kind of value a key takes, or nullopt for a key it does not know. The last test does
// the same through a real file, where the path takes the place of the name in the warnings.
std::optional<Kind> TestKinds(std::string_view key) {
  if (key == "name" || key == "font") return Kind::Text;
  if (key == "dev-keys") return Kind::Switch;
  if (key == "ads-fill") return Kind::Integer;
  if (key == "ads-video-seconds") return Kind::Number;
  return std::nullopt;
}

TEST(SettingsFile, LinesAPersonWrites) {
  std::vector<std::string> warnings;
  const auto entries = ParseSettingsText(
      "\xEF\xBB\xBF; a comment\n"
      "# another\n"
      "\n"
      "[brickshot]\n"
      "  name = two words  \n"
      "font: DejaVu Sans:bold\r\n"
      "dev-keys=on ; inline comment\n"
      "ads-fill = 40\n"
      "ads-fill = 45\n"
      "ads-video-seconds=2.5",
      "s.ini", TestKinds, &warnings);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // Both ads-fill lines stay as entries, in file order: 40 at index 3 and 45 at index 4.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].key, "name");
  EXPECT_EQ(entries[0].value, "two words");
  EXPECT_EQ(entries[0].line, 5);
  EXPECT_EQ(entries[1].value, "DejaVu Sans:bold");  // the first ':' or '=' separates
  EXPECT_EQ(entries[2].value, "on");
  EXPECT_EQ(entries[4].value, "45");
  EXPECT_EQ(entries[5].line, 10);
  EXPECT_EQ(entries[5].value, "2.5");
}

TEST(SettingsFile, EachSlipIsOneWarningWithFileAndLine) {
  // A line without a separator, or with an odd key such as "p@ss word", is reported without
  // quoting its text; only a plain unknown key like 'colour' is named. 99999999999 is all digits
  // but does not fit 32 bits, and gets the same warning as a malformed number.
  const struct {
    const char* line;
    const char* warning;
  } cases[] = {
      {"colour = red", "s.ini:2: unknown setting 'colour'"},
      {"just words", "s.ini:2: not a 'key = value' line"},
      {"hunter2 secret", "s.ini:2: not a 'key = value' line"},
      {"p@ss word=rest", "s.ini:2: an unknown setting"},
      {"= 4", "s.ini:2: a value without a key"},
      {"[brickshot", "s.ini:2: a section line without its ']'"},
      {"ads-fill = 12abc", "s.ini:2: ads-fill wants a whole number, not '12abc'"},
      {"ads-fill = 1.5", "s.ini:2: ads-fill wants a whole number, not '1.5'"},
      {"ads-fill = 99999999999", "s.ini:2: ads-fill wants a whole number, not '99999999999'"},
      {"ads-video-seconds = 2s", "s.ini:2: ads-video-seconds wants a number, not '2s'"},
      {"ads-video-seconds = nan", "s.ini:2: ads-video-seconds wants a number, not 'nan'"},
      {"dev-keys = maybe", "s.ini:2: dev-keys wants 1, 0, true, false, yes, no, on or off, not 'maybe'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    const auto entries =
        ParseSettingsText(std::string("name = kept\n") + c.line + "\nfont = kept too\n", "s.ini", TestKinds, &warnings);
    ASSERT_EQ(warnings.size(), 1u) << c.line;
    EXPECT_EQ(warnings[0], c.warning);
    EXPECT_EQ(entries.size(), 2u) << "the good lines round a slip still count: " << c.line;
  }
}

TEST(SettingsFile, MissingFileIsNotAnError) {
  std::vector<std::string> warnings;
  EXPECT_FALSE(ReadSettingsFile("/nonexistent/settings.ini", TestKinds, &warnings));
  EXPECT_TRUE(warnings.empty());
  // The process id keeps test runs going on at the same time from sharing the file.
  const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-settings_file_test.ini";
  // The unnamed stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(path) << "name = from a file\nbad line\n";
  const auto entries = ReadSettingsFile(path, TestKinds, &warnings);
  // Removed before the asserts, since a failing one returns at once and would leave the file
  // behind.
  std::remove(path.c_str());
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], path + ":2: not a 'key = value' line");
}

}  // namespace
}  // namespace engine::Settings
