// SceneDrawer: turns the active object tree into one DrawList. Objects are visited in hierarchy
// order (a parent, then its children in order; roots in order); on each object its images, texts
// and line renderers are drawn in component order. Everything samples the one atlas, so the
// frame is a single batch whatever it holds.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/glyph_source.h"
#include "platform/render/view_mapping.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

class Component;
class LineRenderer;
class Object;
class Scene;

/// What one built frame holds.
struct DrawStats {
  int images = 0;  ///< images that produced geometry
  int texts = 0;   ///< texts that produced geometry
  int glyphs = 0;  ///< glyph quads
  int lines = 0;   ///< line renderers drawn
  int culled = 0;  ///< images wholly outside the view
  std::size_t vertices = 0;
  std::size_t triangles = 0;
};

class SceneDrawer {
 public:
  /// `glyphs` may be null: texts are then skipped.
  SceneDrawer(const Atlas& atlas, GlyphSource* glyphs) : atlas_(atlas), glyphs_(glyphs) {}

  /// Clears `out` and fills it with the frame: the camera's background over the view, then the
  /// tree. Laid out again once when the glyph area had to be emptied during the layout.
  void Build(Scene& scene, const ViewMapping& view, DrawList& out);
  const DrawStats& stats() const { return stats_; }

  // ---- pieces (the frame is made of these; tests and the overlay call them directly) ----
  /// An image whose local space maps to window pixels by `toPixels`; `alpha` is the group alpha
  /// of its object (the image colour's own alpha multiplies it). False when nothing was drawn.
  bool AppendImage(const Image& image, const Affine2& toPixels, float alpha, DrawList& out);
  bool AppendText(const Text& text, const Affine2& toPixels, float alpha, DrawList& out);
  /// A line renderer: its points are world points, mapped by `worldToPixels`.
  bool AppendLine(const LineRenderer& line, const Affine2& worldToPixels, float alpha, DrawList& out);
  /// A label at a window pixel (top-left of its first line), `pixels` high, unrotated.
  void AppendLabel(const std::string& text, Vec2 topLeft, float pixels, Color32 color, bool bold, DrawList& out);
  /// A plain rectangle in window pixels.
  void AppendPixelRect(Vec2 min, Vec2 max, Color32 color, DrawList& out);
  /// A soft-edged segment in window pixels, `width` pixels wide, a colour at each end.
  void AppendPixelLine(Vec2 p0, Vec2 p1, float w0, float w1, Color32 c0, Color32 c1, DrawList& out);

  /// Anything whose corners all lie beyond one side of this window-pixel rectangle is skipped.
  void SetCullRect(Vec2 min, Vec2 max) {
    cullMin_ = min;
    cullMax_ = max;
  }

 private:
  void Visit(const Object& obj, const Affine2& parent, float parentAlpha, const Affine2& worldToPixels, DrawList& out);
  void BuildOnce(Scene& scene, const ViewMapping& view, DrawList& out);
  bool Culled(const Vec2* corners, int n) const;
  // Emits the part of the local rectangle [x0,x1]x[y0,y1] left of `cut` with texture
  // coordinates uvTL (at x0,y1) to uvBR (at x1,y0).
  void LocalRect(const Affine2& m, float x0, float y0, float x1, float y1, Vec2 uvTL, Vec2 uvBR, float cut, Color32 color,
                 DrawList& out);
  void RoundedRect(const Affine2& m, Rect r, float radius, float cut, Color32 color, DrawList& out);
  void Triangles(const Affine2& m, Image::Shape shape, Rect r, float cut, Color32 color, DrawList& out);
  void SpriteQuad(const Affine2& m, const Sprite& sprite, Rect r, float cut, Color32 color, DrawList& out);
  void LayoutText(const std::string& text, int pixelSize, bool bold, float unitsPerPixel, const Affine2& m, Rect box,
                  Text::Align align, bool centerVertically, Color32 color, DrawList& out);
  // One line shrunk until its ink lies inside the text's fit shape (Text::fit).
  void LayoutFitted(const Text& text, int pixelSize, const Affine2& m, Color32 color, DrawList& out);
  // Appends every quad of `from` (glyph quads, four vertices each) moved by `offset` pixels, in
  // `color` or their own.
  static void CopyQuads(const DrawList& from, Vec2 offset, std::optional<Color32> color, DrawList& out);
  void EmitGlyph(const Glyph& g, float pen, float baseline, float unitsPerPixel, const Affine2& m, bool snap, Color32 color,
                 DrawList& out);
  const Sprite* FindSprite(const std::string& name);
  // The circle and line pictures every atlas has; null (and a misuse error) when it was not built.
  const Sprite* Builtin(const char* name) const;
  enum class Kind { Other, Image, Text, Line };
  Kind KindOf(const Component& c);

  const Atlas& atlas_;
  GlyphSource* glyphs_;
  DrawStats stats_;
  Vec2 cullMin_{-1e30f, -1e30f}, cullMax_{1e30f, 1e30f};
  std::unordered_set<std::string> warned_;
  DrawList textScratch_;  // a decorated text's glyphs before they are copied out
  // What each component type is to the drawer, found once per type (a dynamic cast per
  // component per frame would cost more than drawing a ball).
  std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

}  // namespace engine
