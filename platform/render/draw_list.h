// DrawList: one frame's geometry as indexed, textured, coloured triangles in window pixels, all
// sampling the one atlas. The scene drawer fills it; a backend submits it in one call.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  ///< linear part (columns: image of x, image of y)
  float tx = 0, ty = 0;              ///< translation

  static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  /// Translation, then rotation (degrees, counter-clockwise), then scale, as an object's local
  /// transform applies them to a point: p' = R * (S * p) + t.
  static Affine2 FromTrs(Vec2 t, float degrees, Vec2 scale);

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Applies only the linear part (directions, sizes).
  Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// this after `inner`: (this * inner)(p) = this(inner(p)).
  Affine2 operator*(const Affine2& inner) const;
  /// Length a unit along local y becomes (text sizes, line widths).
  float ScaleY() const;
  float ScaleX() const;
  /// No rotation or shear: axes stay axes (text can snap to pixels).
  bool AxisAligned() const { return b == 0 && c == 0; }
};

/// `c` with its alpha replaced by `alpha` in [0, 1] (clamped), rounded to 8 bits.
Color32 WithAlpha(Color32 c, float alpha);

/// Matches SDL_Vertex byte for byte (position, RGBA8 colour, texture coordinate), so a backend
/// can hand the array over as it is.
struct RenderVertex {
  float x = 0, y = 0;                               ///< window pixels, top-left origin
  std::uint8_t r = 255, g = 255, b = 255, a = 255;  ///< multiplies the texel
  float u = 0, v = 0;                               ///< atlas texture coordinate, 0..1
};

/// A point of a polygon before it is added: window position, texture coordinate.
struct PolyPoint {
  Vec2 pos;  ///< window pixels
  Vec2 uv;   ///< atlas texture coordinate
};

class DrawList {
 public:
  void Clear();
  /// A quad from four corners in order around it (either winding), one colour.
  void AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color32 color);
  /// Like AddQuad, with a colour per corner.
  void AddQuad(const Vec2 pos[4], const Vec2 uv[4], const Color32 colors[4]);
  void AddTriangle(const Vec2 pos[3], const Vec2 uv[3], Color32 color);
  /// A convex polygon as a fan (3 or more points).
  void AddConvex(const PolyPoint* points, int count, Color32 color);

  const std::vector<RenderVertex>& vertices() const { return vertices_; }
  const std::vector<std::int32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  bool empty() const { return indices_.empty(); }

 private:
  std::vector<RenderVertex> vertices_;
  std::vector<std::int32_t> indices_;
};

}  // namespace engine
