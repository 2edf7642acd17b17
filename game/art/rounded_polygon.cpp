#include "game/art/rounded_polygon.h"

namespace game_art {

using namespace engine::art;
using engine::Vec2;

namespace {

// Polygon shrunk by `inset` (convex, counter-clockwise), for rounding its corners afterwards.
std::vector<Vec2> InsetConvex(const std::vector<Vec2>& pts, float inset) {
  const int n = static_cast<int>(pts.size());
  std::vector<Vec2> out(pts.size());
  for (int i = 0; i < n; ++i) {
    const Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    const Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    const Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};  // inward normals of a counter-clockwise polygon
    // Intersection of the two edges moved inwards.
    const Vec2 p0 = prev + n0 * inset, p1 = cur + n1 * inset;
    const float den = e0.x * e1.y - e0.y * e1.x;
    const float t = ((p1.x - p0.x) * e1.y - (p1.y - p0.y) * e1.x) / den;
    out[static_cast<std::size_t>(i)] = p0 + e0 * t;
  }
  return out;
}

}  // namespace

float RoundedPolygon(Vec2 p, const std::vector<Vec2>& pts, float radius) {
  const std::vector<Vec2> in = InsetConvex(pts, radius);
  return Polygon(p, in.data(), static_cast<int>(in.size())) - radius;
}

}  // namespace game_art
