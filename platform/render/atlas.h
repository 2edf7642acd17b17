// Atlas: the one RGBA texture everything is drawn from. Pictures are drawn by code at start
// (the game's named pictures, the anti-aliased circle levels, a white block, the line profile)
// and packed on shelves; glyphs are added while the game runs in an area of their own that is
// emptied when it fills. Painting and tests keep the texels here; a backend's texture keeps the
// only copy, and glyphs come to it as patches.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// A rectangle of texels in the atlas.
struct AtlasRect {
  int x = 0, y = 0;  ///< top-left texel
  int w = 0, h = 0;  ///< size in texels
};

/// A named picture, drawn at one or more sizes (levels), smallest first.
struct Sprite {
  std::vector<AtlasRect> levels;  ///< the same picture at growing sizes, smallest first
  /// The level to sample for a picture shown `pixels` wide: the smallest at least that wide, so
  /// the picture is never shrunk by more than one level's step (no mipmaps on the GPU).
  const AtlasRect& LevelFor(float pixels) const;
};

/// Shelf packer over a band of rows.
class ShelfPacker {
 public:
  ShelfPacker(int width, int top, int bottom) : width_(width), top_(top), bottom_(bottom), y_(top) {}
  /// A free rectangle of w x h texels plus padding around it, or false when the band is full.
  bool Pack(int w, int h, int padding, AtlasRect* out);
  void Reset();

 private:
  int width_, top_, bottom_;
  int x_ = 0, y_, shelfH_ = 0;
};

/// Where an atlas's texels live.
enum class AtlasTexels {
  None,      ///< nowhere: places and names only (the null renderer lays out the same geometry)
  InMemory,  ///< here, all 16 MB of them (painting, tests)
  OnDevice,  ///< in a backend's texture only: glyphs queue as patches, a reset as a clear
};

/// A glyph written to an atlas whose texels are on the device, as RGBA rows of rect.w texels.
struct GlyphPatch {
  AtlasRect rect;
  std::vector<std::uint8_t> rgba;
};

class Atlas {
 public:
  explicit Atlas(AtlasTexels texels);
  /// With pixels: InMemory, else None.
  explicit Atlas(bool withPixels = true) : Atlas(withPixels ? AtlasTexels::InMemory : AtlasTexels::None) {}
  AtlasTexels texels() const { return texels_; }
  bool hasPixels() const { return texels_ == AtlasTexels::InMemory; }

  int size() const { return size_; }
  const std::uint8_t* pixels() const { return pixels_.data(); }
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * size_ * 4; }

  // ---- pictures ----
  /// Packs a w x h RGBA picture (rows of w * 4 bytes; null or an atlas without pixels copies
  /// nothing) and returns where it went; false when the picture area is full.
  bool AddPicture(int w, int h, const std::uint8_t* rgba, AtlasRect* out);
  /// Adds a level to the named sprite (levels must come smallest first).
  void AddSpriteLevel(const std::string& name, const AtlasRect& rect);
  /// Makes `alias` show the same picture as `name` (which must exist).
  void AddAlias(const std::string& alias, const std::string& name);
  const Sprite* FindSprite(const std::string& name) const;
  std::size_t spriteCount() const { return sprites_.size(); }

  /// Texture coordinates of the centre of the white block (plain shapes sample it).
  Vec2 whiteUv() const { return whiteUv_; }
  void SetWhite(const AtlasRect& r);
  /// Texture coordinates of a texel-space point.
  Vec2 Uv(float x, float y) const { return {x / static_cast<float>(size_), y / static_cast<float>(size_)}; }

  // ---- glyphs ----
  /// A w x h rectangle in the glyph area, or false when it is full (ResetGlyphArea, then try again).
  bool PackGlyph(int w, int h, AtlasRect* out);
  /// Writes a glyph's coverage (rows of r.w bytes, `pitch` apart) into its rectangle, in white.
  void PutGlyph(const AtlasRect& r, const std::uint8_t* alpha, int pitch);
  /// Empties the glyph area; every glyph rectangle handed out before is invalid.
  void ResetGlyphArea();
  /// The texel of the glyph area where there is no glyph: white, so filtering never darkens an
  /// edge (only the alpha of glyph texels varies).
  static constexpr std::uint8_t kGlyphBackground[4] = {255, 255, 255, 0};
  /// Times the glyph area was emptied.
  int glyphResets() const { return glyphResets_; }

  // ---- upload ----
  /// On the device: whether the glyph area is to be emptied before the patches are written
  /// (it is at first), and the glyphs written since the last call.
  bool TakeGlyphAreaClear();
  std::vector<GlyphPatch> TakeGlyphPatches();

 private:
  AtlasTexels texels_;
  int size_;
  std::vector<std::uint8_t> pixels_;
  ShelfPacker pictures_;
  ShelfPacker glyphs_;
  std::unordered_map<std::string, Sprite> sprites_;
  Vec2 whiteUv_{};
  int glyphResets_ = 0;
  bool clearGlyphArea_ = true;
  std::vector<GlyphPatch> patches_;
};

}  // namespace engine
