// ArtCanvas: a small square float RGBA canvas the atlas pictures are painted on, layer by layer,
// with shapes given as signed distance functions. Coverage comes from the distance (one texel of
// soft edge at any canvas size), so every level of a picture is drawn, not scaled.
// Coordinates are "unit space": x and y in [-1, 1] across the canvas, y up.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine::art {

/// Straight (not premultiplied) float colour.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Hex(std::uint32_t rgb, float a = 1.f) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
inline Rgba Mix(Rgba x, Rgba y, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba Scale(Rgba c, float k) { return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), c.a}; }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
/// Hue in turns [0, 1), saturation and value in [0, 1].
Rgba Hsv(float h, float s, float v, float a = 1.f);
inline float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// ---- signed distances (negative inside), unit space ----
inline float Length(Vec2 p) { return std::sqrt(p.x * p.x + p.y * p.y); }
inline float Circle(Vec2 p, Vec2 c, float r) { return Length(p - c) - r; }
/// Box centred at `c` with half extents `h` and corner radius `r`.
inline float Box(Vec2 p, Vec2 c, Vec2 h, float r = 0) {
  const float qx = std::abs(p.x - c.x) - h.x + r, qy = std::abs(p.y - c.y) - h.y + r;
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}
/// Capsule from a to b with radius r.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r);
/// Any simple polygon (either winding).
float Polygon(Vec2 p, const Vec2* pts, int n);
/// A star of `points` tips, outer radius `r`, inner radius r * inner, first tip straight up.
float Star(Vec2 p, Vec2 c, float r, float inner, int points, float turn = 0);
inline float Ring(Vec2 p, Vec2 c, float r, float halfWidth) { return std::abs(Circle(p, c, r)) - halfWidth; }
inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
/// Deterministic value noise in [0, 1].
float Noise(Vec2 p, std::uint32_t seed);
float Hash(int x, int y, std::uint32_t seed);

class ArtCanvas {
 public:
  explicit ArtCanvas(int size) : size_(size), px_(static_cast<std::size_t>(size) * size, Rgba{0, 0, 0, 0}) {}

  int size() const { return size_; }
  /// Unit-space length of one texel.
  float texel() const { return 2.f / static_cast<float>(size_); }

  /// Paints the shape `sdf` (negative inside) with the colour `shade(p)` over what is there.
  template <class Sdf, class Shade>
  void Fill(Sdf&& sdf, Shade&& shade) {
    const float t = texel();
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        const Vec2 p = At(x, y);
        const float cov = std::clamp(0.5f - sdf(p) / t, 0.f, 1.f);
        if (cov <= 0) continue;
        Over(px_[Index(x, y)], shade(p), cov);
      }
  }
  template <class Sdf>
  void FillColor(Sdf&& sdf, Rgba c) {
    Fill(sdf, [c](Vec2) { return c; });
  }
  /// Removes what lies inside `sdf` (cut-outs, keyholes).
  template <class Sdf>
  void Erase(Sdf&& sdf) {
    const float t = texel();
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        const float cov = std::clamp(0.5f - sdf(At(x, y)) / t, 0.f, 1.f);
        px_[Index(x, y)].a *= 1 - cov;
      }
  }

  /// Starts from transparent texels of this colour (white pictures stay white at their edges).
  void ClearTo(Rgba c) { std::fill(px_.begin(), px_.end(), WithAlpha(c, 0)); }

  /// RGBA8 rows, with the colour of every transparent texel taken from its neighbours so that
  /// linear filtering at an edge never blends towards black.
  std::vector<std::uint8_t> ToRgba8() const;

  Vec2 At(int x, int y) const {
    const float s = static_cast<float>(size_);
    return {(x + 0.5f) / s * 2 - 1, 1 - (y + 0.5f) / s * 2};
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * size_ + x; }
  static void Over(Rgba& dst, Rgba src, float cov) {
    const float sa = std::clamp(src.a * cov, 0.f, 1.f);
    const float oa = sa + dst.a * (1 - sa);
    if (oa <= 0) return;
    const float kd = dst.a * (1 - sa);
    dst = {(src.r * sa + dst.r * kd) / oa, (src.g * sa + dst.g * kd) / oa, (src.b * sa + dst.b * kd) / oa, oa};
  }

  int size_;
  std::vector<Rgba> px_;
};

}  // namespace engine::art
