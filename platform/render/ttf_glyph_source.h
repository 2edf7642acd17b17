// TtfGlyphSource: glyphs rendered by SDL_ttf from the regular and bold font files, cached in the
// atlas's glyph area by code point, pixel size and weight. A character a font lacks (a display
// face covers little beyond Latin) comes from the fallback files of its weight.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/render/glyph_source.h"

namespace engine {

class TtfGlyphSource final : public GlyphSource {
 public:
  /// Opens both fonts; null with the reason in `error` when either cannot be opened, so a bad
  /// font path is reported at start rather than at the first text.
  /// The fallbacks are optional: empty, or a file that does not open, leaves characters the main
  /// fonts lack drawn as '?'.
  static std::unique_ptr<TtfGlyphSource> Open(Atlas& atlas, const std::string& regularPath, const std::string& boldPath,
                                              std::string* error, const std::string& fallbackRegularPath = {},
                                              const std::string& fallbackBoldPath = {});
  ~TtfGlyphSource() override;

  const Glyph* GetGlyph(char32_t codePoint, int pixelSize, bool bold) override;
  FontMetrics Metrics(int pixelSize, bool bold) override;
  /// Glyphs rendered so far (a reset of the glyph area starts again from zero).
  std::size_t cachedGlyphs() const { return cache_.size(); }

 private:
  struct Impl;
  TtfGlyphSource(Atlas& atlas, std::unique_ptr<Impl> impl);
  std::optional<Glyph> Render(char32_t codePoint, int pixelSize, bool bold);

  Atlas& atlas_;
  std::unique_ptr<Impl> impl_;
  std::map<std::tuple<char32_t, int, bool>, std::optional<Glyph>> cache_;
  std::map<std::pair<int, bool>, FontMetrics> metrics_;
  int resetsSeen_;
};

}  // namespace engine
