/*
 * Turns a collider's description into a Box2D shape in its body's frame, or into a debug outline
 * in world units. BuildCircle and BuildPolygon place points through ToBody and return false when
 * no shape can be made. `why` then names a bad collider setting, or stays null when the scaled
 * result is too small or not finite. OutlineFromObject uses the object's transform instead, so it
 * needs no body.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_tuning.h"
#include "platform/physics/world_internal.h"

namespace engine::detail {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A point of the collider object's local space in the body's frame.
b2Vec2 ToBody(const ShapeKey& k, Vec2 local) {
  // Scale comes before rotation: local (1, 0) with scale (2, 1) and 90 degrees lands at (0, 2),
  // where the other order would give (0, 1).
  const Vec2 r = Rotate({local.x * k.scale.x, local.y * k.scale.y}, k.relRotation);
  return {r.x + k.relPosition.x, r.y + k.relPosition.y};
}

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when collinear.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise, collinear and near-duplicate points dropped, so Box2D's own hull
// (which asserts on degenerate input) always gets a valid polygon.
int Hull(b2Vec2* pts, int n, b2Vec2* out) {
  // At most eight points: an insertion sort (std::sort here trips a false array-bounds warning
  // in sanitizer builds).
  auto less = [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  // Reorders the caller's array in place; the chain scans below rely on this left-to-right order.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && less(pts[j], pts[j - 1]); --j) std::swap(pts[j], pts[j - 1]);
  const float weld = physics_tuning::kMinShapeExtent;
  int m = 0;
  b2Vec2 uniq[physics_tuning::kMaxPolygonPoints];
  for (int i = 0; i < n; ++i) {
    bool dup = false;
    for (int j = 0; j < m && !dup; ++j) dup = b2DistanceSquared(pts[i], uniq[j]) < weld * weld;
    if (!dup) uniq[m++] = pts[i];
  }
  if (m < 3) return 0;
  // The two scans push at most m and m - 1 points, so twice the maximum has room.
  b2Vec2 h[2 * physics_tuning::kMaxPolygonPoints];
  int k = 0;
  // Lower chain, left to right. Popping on <= 0 also drops collinear points: (0,0), (1,0), (2,0)
  // loses the middle one.
  for (int i = 0; i < m; ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], uniq[i]) <= 0) --k;
    h[k++] = uniq[i];
  }
  // Upper chain, right to left. It starts at m - 2 because the rightmost point is already in `h`,
  // and `lower` stops the pops from eating into the finished lower chain.
  for (int i = m - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], uniq[i]) <= 0) --k;
    h[k++] = uniq[i];
  }
  const int count = k - 1;  // the last point repeats the first
  for (int i = 0; i < count; ++i) out[i] = h[i];
  // Points all on one line come out as 2, which the caller must reject.
  return count;
}

float Area(const b2Vec2* p, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) {
    const b2Vec2 q = p[(i + 1) % n];
    a += p[i].x * q.y - q.x * p[i].y;
  }
  // Shoelace sum, positive for counter-clockwise corners; a unit square gives 1.
  return 0.5f * a;
}

}  // namespace

bool BuildCircle(const ShapeKey& key, b2CircleShape& out, const char** why) {
  *why = nullptr;
  const ShapeDesc& d = key.desc;
  // Written as a negated test so that NaN is refused too.
  if (!(d.radius > 0)) {
    *why = "CircleCollider2D radius must be positive";
    return false;
  }
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 with scale (-2, 1)
  // gives 1.
  const float r = d.radius * std::max(std::fabs(key.scale.x), std::fabs(key.scale.y));
  const b2Vec2 c = ToBody(key, d.offset);
  if (!std::isfinite(r) || !Finite(c) || r < physics_tuning::kMinShapeExtent) return false;
  out.m_radius = r;
  out.m_p = c;
  return true;
}

bool BuildPolygon(const ShapeKey& key, b2PolygonShape& out, const char** why) {
  *why = nullptr;
  const ShapeDesc& d = key.desc;
  if (d.kind == ShapeDesc::Kind::Box) {
    if (!(d.size.x > 0 && d.size.y > 0)) {
      *why = "BoxCollider2D size must be positive";
      return false;
    }
    // SetAsBox takes half extents, and a mirroring scale must not make them negative: size 2 with
    // scale -3 gives 3.
    const float hx = std::fabs(d.size.x * key.scale.x) * 0.5f, hy = std::fabs(d.size.y * key.scale.y) * 0.5f;
    const b2Vec2 c = ToBody(key, d.offset);
    if (!std::isfinite(hx) || !std::isfinite(hy) || !Finite(c)) return false;
    if (hx < physics_tuning::kMinShapeExtent || hy < physics_tuning::kMinShapeExtent) return false;
    out.SetAsBox(hx, hy, c, key.relRotation * kDeg2Rad);
    return true;
  }
  // Must precede the copy, since `pts` holds no more than the maximum.
  if (d.pointCount < 3 || d.pointCount > physics_tuning::kMaxPolygonPoints) {
    *why = "PolygonCollider2D needs 3 to 8 points";
    return false;
  }
  b2Vec2 pts[physics_tuning::kMaxPolygonPoints];
  for (int i = 0; i < d.pointCount; ++i) {
    // The offset is added in local space, so it is scaled and rotated with the point.
    pts[i] = ToBody(key, d.points[static_cast<std::size_t>(i)] + d.offset);
    if (!Finite(pts[i])) return false;
  }
  b2Vec2 hull[physics_tuning::kMaxPolygonPoints];
  const int n = Hull(pts, d.pointCount, hull);
  // Three distinct corners can still form a sliver, and Box2D divides by the area to find the
  // centroid.
  if (n < 3 || Area(hull, n) < physics_tuning::kMinPolygonArea) return false;
  out.Set(hull, n);
  return true;
}

DebugShape OutlineFromObject(const ShapeDesc& d, const Object& obj) {
  DebugShape s;
  auto world = [&](Vec2 local) { return obj.TransformPoint(Vec3(local)).xy(); };
  switch (d.kind) {
    case ShapeDesc::Kind::Circle: {
      const Vec2 sc = obj.lossyScale();
      s.kind = DebugShape::Kind::Circle;
      s.center = world(d.offset);
      // Same larger-scale rule as BuildCircle, so the outline matches the built shape's size.
      s.radius = d.radius * std::max(std::fabs(sc.x), std::fabs(sc.y));
      break;
    }
    case ShapeDesc::Kind::Box: {
      s.kind = DebugShape::Kind::Polygon;
      const Vec2 h = d.size * 0.5f;
      const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      for (const Vec2& c : corners) s.points[static_cast<std::size_t>(s.pointCount++)] = world(c + d.offset);
      break;
    }
    case ShapeDesc::Kind::Polygon: {
      s.kind = DebugShape::Kind::Polygon;
      // Surplus points are cut off here rather than refused, which bounds the writes into
      // `s.points`.
      const int n = std::min(d.pointCount, physics_tuning::kMaxPolygonPoints);
      for (int i = 0; i < n; ++i)
        s.points[static_cast<std::size_t>(s.pointCount++)] = world(d.points[static_cast<std::size_t>(i)] + d.offset);
      break;
    }
  }
  return s;
}

}  // namespace engine::detail
