// Font names through fontconfig: the default families resolve to DejaVu's files (from
// fonts-dejavu-core, which setup installs), a path is left alone, and nonsense is an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/font_lookup.h"
#include "platform/render/render_tuning.h"

namespace engine {
namespace {

TEST(FontLookup, DefaultFamiliesAreDejaVuRegularAndBold) {
  std::string error;
  const std::string regular = FindFontFile(render_tuning::kDefaultFont, &error);
  ASSERT_FALSE(regular.empty()) << error;
  const std::string bold = FindFontFile(render_tuning::kDefaultBoldFont, &error);
  ASSERT_FALSE(bold.empty()) << error;
  EXPECT_TRUE(std::filesystem::exists(regular)) << regular;
  EXPECT_TRUE(std::filesystem::exists(bold)) << bold;
  EXPECT_EQ(std::filesystem::path(regular).filename(), "DejaVuSans.ttf");
  EXPECT_EQ(std::filesystem::path(bold).filename(), "DejaVuSans-Bold.ttf");
}

TEST(FontLookup, PathsPassThroughAndEmptyIsAnError) {
  EXPECT_EQ(FindFontFile("/nonexistent/font.ttf"), "/nonexistent/font.ttf");
  EXPECT_EQ(FindFontFile("fonts/mine.ttf"), "fonts/mine.ttf");
  std::string error;
  EXPECT_EQ(FindFontFile("", &error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
