// GlyphSource: rasterised glyphs in the atlas's glyph area, by code point, pixel size and weight.
// The SDL_ttf source renders real glyphs; the fixed source only reserves boxes of a typical
// size (the null renderer and tests lay text out without a font).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/atlas.h"

namespace engine {

struct Glyph {
  AtlasRect rect;   ///< texels of the glyph in the atlas (w or h 0: nothing to draw, e.g. a space)
  int left = 0;     ///< bitmap's left edge from the pen, pixels
  int top = 0;      ///< bitmap's top edge above the baseline, pixels
  int advance = 0;  ///< pen step, pixels
};

struct FontMetrics {
  int ascent = 0;    ///< pixels above the baseline
  int descent = 0;   ///< pixels below the baseline (positive)
  int lineSkip = 0;  ///< baseline to baseline, pixels
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  /// The glyph, rendered into the atlas on first use; null when the font has none.
  virtual const Glyph* GetGlyph(char32_t codePoint, int pixelSize, bool bold) = 0;
  virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
  /// The glyph area was emptied (it filled up) since the last call: glyph rectangles handed out
  /// before are stale, and a frame laid out with them must be laid out again.
  bool TakeResetFlag() {
    const bool r = reset_;
    reset_ = false;
    return r;
  }

 protected:
  void FlagReset() { reset_ = true; }

 private:
  bool reset_ = false;
};

/// Boxes of a typical glyph's proportions, reserved in the atlas but never drawn into.
class FixedGlyphSource final : public GlyphSource {
 public:
  explicit FixedGlyphSource(Atlas& atlas) : atlas_(atlas) {}
  const Glyph* GetGlyph(char32_t codePoint, int pixelSize, bool bold) override;
  FontMetrics Metrics(int pixelSize, bool bold) override;

 private:
  Atlas& atlas_;
  std::map<std::tuple<char32_t, int, bool>, Glyph> cache_;
};

/// Decodes one UTF-8 code point at `i` and moves `i` past it; U+FFFD for a malformed byte.
char32_t NextCodePoint(const std::string& text, std::size_t& i);

}  // namespace engine
