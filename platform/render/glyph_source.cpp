/*
 * Hands out boxes reserved in the atlas as glyphs, cached by code point, size and weight, and
 * decodes UTF-8 text into code points. When the glyph area is full it is emptied together with the
 * cache, which makes earlier rectangles and Glyph pointers stale.
 */
#include "platform/render/glyph_source.h"

#include <string>

namespace engine {

const Glyph* FixedGlyphSource::GetGlyph(char32_t cp, int px, bool bold) {
  const auto key = std::make_tuple(cp, px, bold);
  if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
  Glyph g;
  // Integer rounding of 0.6 times the size: 16 gives 101 / 10 = 10.
  g.advance = (px * 6 + 5) / 10;
  if (cp != U' ') {
    const int w = std::max(1, px / 2), h = std::max(1, (px * 7 + 5) / 10);
    if (!atlas_.PackGlyph(w, h, &g.rect)) {
      atlas_.ResetGlyphArea();
      cache_.clear();
      FlagReset();
      atlas_.PackGlyph(w, h, &g.rect);
    }
    g.left = px / 20;
    g.top = h;
  }
  return &cache_.emplace(key, g).first->second;
}

FontMetrics FixedGlyphSource::Metrics(int px, bool) { return {(px * 8 + 5) / 10, (px * 2 + 5) / 10, (px * 12 + 5) / 10}; }

char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int n = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= n; ++k) {
    if (!cont(i + static_cast<std::size_t>(k))) {
      // Steps over the lead byte alone, so the byte that broke the sequence is decoded afresh.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  }
  // The bytes E2 82 AC give U+20AC and move i by 3.
  i += static_cast<std::size_t>(n) + 1;
  return cp;
}

}  // namespace engine
