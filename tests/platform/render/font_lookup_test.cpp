// Font names through fontconfig: the default families resolve to League Spartan (from
// fonts-league-spartan, which setup installs), a machine without it gets DejaVu (from
// fonts-dejavu-core), a path is left alone, and nonsense is an error. Characters the display
// face lacks come from the DejaVu fallback.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/atlas.h"
#include "platform/render/font_lookup.h"
#include "platform/render/render_tuning.h"
#include "platform/render/ttf_glyph_source.h"

namespace engine {
namespace {

std::string FileName(const std::string& pattern) {
  std::string error;
  const std::string file = FindFontFile(pattern, &error);
  EXPECT_FALSE(file.empty()) << error;
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  return std::filesystem::path(file).filename().string();
}

TEST(FontLookup, DefaultsAreLeagueSpartanAndFallBackToDejaVu) {
  EXPECT_EQ(FileName(render_tuning::kDefaultFont), "LeagueSpartan-SemiBold.otf");
  EXPECT_EQ(FileName(render_tuning::kDefaultBoldFont), "LeagueSpartan-Black.otf");
  EXPECT_EQ(FileName(render_tuning::kFallbackFont), "DejaVuSans.ttf");
  EXPECT_EQ(FileName(render_tuning::kFallbackBoldFont), "DejaVuSans-Bold.ttf");
  // The defaults' own fallback, as a machine without the display face would see it.
  std::string bold = render_tuning::kDefaultBoldFont;
  bold.replace(0, bold.find(','), "No Such Family Here");
  EXPECT_EQ(FileName(bold), "DejaVuSans-Bold.ttf");
}

TEST(FontLookup, CharactersTheDisplayFaceLacksComeFromTheFallback) {
  Atlas atlas;
  std::string error;
  const std::string bold = FindFontFile(render_tuning::kDefaultBoldFont, &error);
  const std::string fallback = FindFontFile(render_tuning::kFallbackBoldFont, &error);
  auto bare = TtfGlyphSource::Open(atlas, bold, bold, &error);
  ASSERT_TRUE(bare) << error;
  // Cyrillic: in DejaVu, not in League Spartan (a leaderboard name may hold it).
  EXPECT_EQ(bare->GetGlyph(U'\u0416', 40, true), nullptr);
  auto full = TtfGlyphSource::Open(atlas, bold, bold, &error, fallback, fallback);
  ASSERT_TRUE(full) << error;
  const Glyph* zhe = full->GetGlyph(U'\u0416', 40, true);
  ASSERT_NE(zhe, nullptr);
  EXPECT_GT(zhe->rect.w, 0);
  EXPECT_GT(zhe->advance, 0);
  ASSERT_NE(full->GetGlyph(U'8', 40, true), nullptr);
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
