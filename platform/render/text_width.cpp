#include "platform/render/text_width.h"

#include "platform/render/glyph_source.h"
#include "platform/ui/text_measure.h"

namespace engine {

namespace {
// Advances are read at one size and scaled: a layout is made once per change of text, not per
// size on screen, and one size keeps the glyph area from filling with sizes never drawn.
constexpr int kMeasurePixels = 64;
}  // namespace

void InstallTextWidthMeasure(GlyphSource& glyphs) {
  SetTextWidthMeasure([&glyphs](const std::string& text, float fontSize, bool bold) {
    int pen = 0;
    for (std::size_t i = 0; i < text.size();) {
      const char32_t cp = NextCodePoint(text, i);
      const Glyph* g = glyphs.GetGlyph(cp, kMeasurePixels, bold);
      if (!g) g = glyphs.GetGlyph(U'?', kMeasurePixels, bold);
      if (g) pen += g->advance;
    }
    return static_cast<float>(pen) * fontSize / static_cast<float>(kMeasurePixels);
  });
}

}  // namespace engine
