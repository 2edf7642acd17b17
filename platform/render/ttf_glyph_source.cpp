/*
 * Turns a code point, pixel size and weight into a glyph picture in the atlas, plus the numbers
 * needed to place it. GetGlyph answers from its cache and calls Render on a miss; Render picks a
 * font, draws the character, trims it to its ink and packs the alpha into the atlas. The cached
 * rectangles are valid only until the glyph area is reset, so the atlas's reset count is compared
 * on each lookup and the cache is dropped when it has moved. Open must succeed first, which
 * guarantees both main fonts are there.
 */
#include "platform/render/ttf_glyph_source.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace engine {

struct TtfGlyphSource::Impl {
  // Weight is the index's low bit: 0 and 2 are regular, 1 and 3 bold. A null entry is allowed only
  // for a fallback.
  TTF_Font* fonts[4] = {nullptr, nullptr, nullptr, nullptr};  // regular, bold, their fallbacks
  int sizes[4] = {0, 0, 0, 0};
  bool ttfInit = false;

  // Fonts have to be closed before TTF_Quit. This also cleans up when Open returns early with some
  // fonts loaded.
  ~Impl() {
    for (TTF_Font* f : fonts)
      if (f) TTF_CloseFont(f);
    if (ttfInit) TTF_Quit();
  }
  TTF_Font* SizedAt(int i, int px) {
    if (!fonts[i]) return nullptr;
    // One font handle serves every size, so the size is set again only when it differs from the
    // last one used.
    if (sizes[i] != px) {
      TTF_SetFontSize(fonts[i], px);
      sizes[i] = px;
    }
    return fonts[i];
  }
  TTF_Font* Sized(int px, bool bold) { return SizedAt(bold ? 1 : 0, px); }
  // The font that draws `cp` at `px`: the main one of the weight, else its fallback; null if neither.
  TTF_Font* For(char32_t cp, int px, bool bold) {
    for (int i : {bold ? 1 : 0, bold ? 3 : 2})
      if (TTF_Font* f = SizedAt(i, px); f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return f;
    return nullptr;
  }
};

std::unique_ptr<TtfGlyphSource> TtfGlyphSource::Open(Atlas& atlas, const std::string& regular, const std::string& bold,
                                                     std::string* error, const std::string& fallbackRegular,
                                                     const std::string& fallbackBold) {
  auto impl = std::make_unique<Impl>();
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf did not start: ") + TTF_GetError();
    return nullptr;
  }
  impl->ttfInit = true;
  const std::string* paths[2] = {&regular, &bold};
  for (int i = 0; i < 2; ++i) {
    impl->fonts[i] = TTF_OpenFont(paths[i]->c_str(), 32);
    if (!impl->fonts[i]) {
      if (error) *error = "cannot open the font " + *paths[i] + " (" + TTF_GetError() + ")";
      return nullptr;
    }
    impl->sizes[i] = 32;
  }
  const std::string* fallbacks[2] = {&fallbackRegular, &fallbackBold};
  for (int i = 0; i < 2; ++i) {
    // A fallback that is the main file itself would lack the same characters.
    if (fallbacks[i]->empty() || *fallbacks[i] == *paths[i]) continue;
    impl->fonts[2 + i] = TTF_OpenFont(fallbacks[i]->c_str(), 32);
    if (impl->fonts[2 + i]) impl->sizes[2 + i] = 32;
    else Log::Info("Render: the fallback font " + *fallbacks[i] + " does not open (" + TTF_GetError() + ")");
  }
  return std::unique_ptr<TtfGlyphSource>(new TtfGlyphSource(atlas, std::move(impl)));
}

TtfGlyphSource::TtfGlyphSource(Atlas& atlas, std::unique_ptr<Impl> impl)
    : atlas_(atlas), impl_(std::move(impl)), resetsSeen_(atlas.glyphResets()) {}
TtfGlyphSource::~TtfGlyphSource() = default;

FontMetrics TtfGlyphSource::Metrics(int px, bool bold) {
  const auto key = std::make_pair(px, bold);
  // Metrics don't depend on the atlas, so they survive glyph area resets.
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  TTF_Font* f = impl_->Sized(px, bold);
  const FontMetrics m{TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
  metrics_[key] = m;
  return m;
}

const Glyph* TtfGlyphSource::GetGlyph(char32_t cp, int px, bool bold) {
  if (atlas_.glyphResets() != resetsSeen_) {  // emptied from outside (the texture was lost)
    cache_.clear();
    resetsSeen_ = atlas_.glyphResets();
    FlagReset();
  }
  const auto key = std::make_tuple(cp, px, bold);
  auto it = cache_.find(key);
  // Render may clear the cache, but the key is a local copy and the glyph goes in afterwards. A
  // missing character is stored as nullopt, so it is not tried again. The returned pointer holds
  // until the next clear.
  if (it == cache_.end()) it = cache_.emplace(key, Render(cp, px, bold)).first;
  return it->second ? &*it->second : nullptr;
}

std::optional<Glyph> TtfGlyphSource::Render(char32_t cp, int px, bool bold) {
  if (cp > 0x10FFFF) return std::nullopt;
  TTF_Font* f = impl_->For(cp, px, bold);
  if (!f) return std::nullopt;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) return std::nullopt;
  Glyph g;
  g.advance = advance;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (!s) return g;  // nothing to draw (a space), but it still moves the pen
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return g;
  // The surface has the pen at x = max(0, -minx) and the baseline at the font's ascent; keep
  // only the inked part.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  const auto* px8 = static_cast<const Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (px8[y * rgba->pitch + x * 4 + 3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= x0 && y1 >= y0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    AtlasRect r;
    if (!atlas_.PackGlyph(w, h, &r)) {
      // The glyph area is full (many text sizes after resizes): start it again. Everything
      // cached before is gone, and the frame being laid out must be laid out again.
      Log::Info("Render: glyph area full, starting it again");
      atlas_.ResetGlyphArea();
      // Recorded here so the next GetGlyph doesn't take this reset for an outside one and clear
      // again.
      resetsSeen_ = atlas_.glyphResets();
      cache_.clear();
      FlagReset();
      if (!atlas_.PackGlyph(w, h, &r)) {
        SDL_FreeSurface(rgba);
        return g;
      }
    }
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h);
    // Source rows are pitch bytes apart and may be padded; the copy is packed at w bytes a row.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = px8[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
    atlas_.PutGlyph(r, alpha.data(), w);
    g.rect = r;
    // With minx -2 the pen sits at column 2, so ink from column 0 gives left = -2. With ascent 30
    // and y0 8, top is 22 pixels above the baseline.
    g.left = x0 - std::max(0, -minx);
    g.top = TTF_FontAscent(f) - y0;
  }
  SDL_FreeSurface(rgba);
  return g;
}

}  // namespace engine
