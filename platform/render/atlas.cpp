/*
 * Splits one square texture by rows between two shelf packers, pictures above kGlyphAreaTop and
 * glyphs from it down, so emptying the glyphs never moves a picture. Packing works the same
 * wherever the texels live; only the writes differ: in memory they go to pixels_, on the device
 * glyphs wait in patches_ until TakeGlyphPatches, and otherwise they are dropped. A glyph is
 * packed first and put second, and a reset voids both its place and its queued patch.
 */
#include "platform/render/atlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/check.h"
#include "platform/render/render_tuning.h"

namespace engine {

// With levels 16, 32 and 64, a width of 20 gives 32 and a width of 100 falls back to 64. There
// must be at least one level, since back() of an empty vector is undefined.
const AtlasRect& Sprite::LevelFor(float pixels) const {
  for (const AtlasRect& r : levels)
    if (static_cast<float>(r.w) >= pixels) return r;
  return levels.back();
}

bool ShelfPacker::Pack(int w, int h, int padding, AtlasRect* out) {
  const int pw = w + 2 * padding, ph = h + 2 * padding;
  if (pw > width_) return false;
  // In a band 100 wide with x_ at 90, a 10-wide item with padding 1 needs 12 columns, so it opens
  // the next shelf and gets out->x = 1.
  if (x_ + pw > width_) {  // next shelf
    y_ += shelfH_;
    x_ = 0;
    shelfH_ = 0;
  }
  if (y_ + ph > bottom_) return false;
  *out = {x_ + padding, y_ + padding, w, h};
  x_ += pw;
  shelfH_ = std::max(shelfH_, ph);
  return true;
}

void ShelfPacker::Reset() {
  x_ = 0;
  y_ = top_;
  shelfH_ = 0;
}

Atlas::Atlas(AtlasTexels texels)
    : texels_(texels),
      size_(render_tuning::kAtlasSize),
      pixels_(texels == AtlasTexels::InMemory ? static_cast<std::size_t>(size_) * size_ * 4 : 0, 0),
      pictures_(size_, 0, render_tuning::kGlyphAreaTop),
      glyphs_(size_, render_tuning::kGlyphAreaTop, size_) {
  if (!hasPixels()) return;
  for (int y = render_tuning::kGlyphAreaTop; y < size_; ++y) {
    std::uint8_t* row = Row(y);
    for (int x = 0; x < size_; ++x) std::memcpy(row + x * 4, kGlyphBackground, 4);
  }
}

bool Atlas::AddPicture(int w, int h, const std::uint8_t* rgba, AtlasRect* out) {
  if (!ENGINE_CHECK(w > 0 && h > 0, "Atlas::AddPicture needs a size")) return false;
  if (!pictures_.Pack(w, h, render_tuning::kPadding, out)) return false;
  // The place is taken even with nothing to copy, so a layout made without painting matches a
  // painted one.
  if (!rgba || !hasPixels()) return true;
  for (int y = 0; y < h; ++y)
    std::memcpy(Row(out->y + y) + out->x * 4, rgba + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
  return true;
}

void Atlas::AddSpriteLevel(const std::string& name, const AtlasRect& rect) {
  Sprite& s = sprites_[name];
  ENGINE_CHECK(s.levels.empty() || s.levels.back().w <= rect.w, "sprite levels are added smallest first");
  s.levels.push_back(rect);
}

void Atlas::AddAlias(const std::string& alias, const std::string& name) {
  auto it = sprites_.find(name);
  if (!ENGINE_CHECK(it != sprites_.end(), "Atlas::AddAlias of an unknown sprite")) return;
  // This is a copy, so levels added to `name` later do not reach the alias. The right side is
  // evaluated first, and a rehash by sprites_[alias] keeps references to elements valid, though
  // not iterators.
  sprites_[alias] = it->second;
}

const Sprite* Atlas::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

void Atlas::SetWhite(const AtlasRect& r) { whiteUv_ = Uv(r.x + r.w * 0.5f, r.y + r.h * 0.5f); }

bool Atlas::PackGlyph(int w, int h, AtlasRect* out) { return glyphs_.Pack(w, h, 1, out); }

void Atlas::PutGlyph(const AtlasRect& r, const std::uint8_t* alpha, int pitch) {
  if (texels_ == AtlasTexels::None || r.w <= 0 || r.h <= 0) return;
  if (texels_ == AtlasTexels::OnDevice) {
    GlyphPatch p{r, std::vector<std::uint8_t>(static_cast<std::size_t>(r.w) * r.h * 4)};
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        std::uint8_t* t = &p.rgba[(static_cast<std::size_t>(y) * r.w + x) * 4];
        std::memcpy(t, kGlyphBackground, 3);
        t[3] = alpha[y * pitch + x];
      }
    patches_.push_back(std::move(p));
    return;
  }
  for (int y = 0; y < r.h; ++y) {
    std::uint8_t* row = Row(r.y + y) + r.x * 4;
    // The colour bytes are white from the constructor on, so only alpha is written here and zeroed
    // in ResetGlyphArea.
    for (int x = 0; x < r.w; ++x) row[x * 4 + 3] = alpha[y * pitch + x];
  }
}

bool Atlas::TakeGlyphAreaClear() {
  const bool c = clearGlyphArea_;
  clearGlyphArea_ = false;
  return c;
}

std::vector<GlyphPatch> Atlas::TakeGlyphPatches() { return std::exchange(patches_, {}); }

void Atlas::ResetGlyphArea() {
  glyphs_.Reset();
  ++glyphResets_;
  if (texels_ == AtlasTexels::OnDevice) {
    clearGlyphArea_ = true;
    patches_.clear();  // their rectangles are stale
    return;
  }
  if (!hasPixels()) return;
  for (int y = render_tuning::kGlyphAreaTop; y < size_; ++y) {
    std::uint8_t* row = Row(y);
    for (int x = 0; x < size_; ++x) row[x * 4 + 3] = 0;
  }
}

}  // namespace engine
