// The exact tests of the ball path: a moving circle against a static polygon or circle.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/physics/ball_path.h"

namespace engine::detail {

namespace {

b2Vec2 Unit(b2Vec2 v) {
  const float len = v.Length();
  return len > 0 ? b2Vec2(v.x / len, v.y / len) : b2Vec2(0, 1);
}

// First time in [0, 1] at which the point c + t d enters the disc (`center`, `radius`), moving in.
// A point already on the disc (within the slop the caller allowed) that moves in hits at once.
bool EntersDisc(b2Vec2 center, float radius, b2Vec2 c, b2Vec2 d, float dd, float* t) {
  const b2Vec2 m = c - center;
  const float b = b2Dot(m, d);
  if (b >= 0) return false;  // not approaching
  const float cc = b2Dot(m, m) - radius * radius;
  if (cc <= 0) {
    *t = 0;
    return true;
  }
  const float disc = b * b - dd * cc;
  if (disc < 0) return false;
  *t = (-b - std::sqrt(disc)) / dd;
  return *t <= 1;
}

}  // namespace

float DistanceTo(const StaticShape& s, b2Vec2 c, b2Vec2* normal) {
  if (s.circle) {
    const b2Vec2 m = c - s.points[0];
    *normal = Unit(m);
    return m.Length() - s.radius;
  }
  // As Box2D's polygon-circle manifold: the face of largest separation, or one of its corners.
  int best = 0;
  float maxSep = -FLT_MAX;
  for (int i = 0; i < s.count; ++i) {
    const float sep = b2Dot(s.normals[i], c - s.points[i]);
    if (sep > maxSep) maxSep = sep, best = i;
  }
  if (maxSep <= 0) {
    *normal = s.normals[best];
    return maxSep;
  }
  const b2Vec2 v1 = s.points[best], v2 = s.points[best + 1 < s.count ? best + 1 : 0];
  const b2Vec2* corner = nullptr;
  if (b2Dot(c - v1, v2 - v1) <= 0) corner = &v1;
  else if (b2Dot(c - v2, v1 - v2) <= 0) corner = &v2;
  if (corner) {
    *normal = Unit(c - *corner);
    return (c - *corner).Length();
  }
  *normal = s.normals[best];
  return maxSep;
}

Sweep SweepCircle(const StaticShape& s, b2Vec2 c, b2Vec2 d, float r, float slop) {
  Sweep out;
  const float dd = b2Dot(d, d);
  if (s.circle) {
    const float reach = s.radius + r;
    const b2Vec2 m = c - s.points[0];
    if (b2Dot(m, m) < (reach - slop) * (reach - slop)) {
      out.kind = Sweep::Kind::Overlap;
      out.normal = Unit(m);
      out.depth = reach - m.Length();
      return out;
    }
    float t = 1;
    if (dd > 0 && EntersDisc(s.points[0], reach, c, d, dd, &t)) {
      out.kind = Sweep::Kind::Hit;
      out.t = t;
      out.normal = Unit(c + t * d - s.points[0]);
    }
    return out;
  }

  float sep[b2_maxPolygonVertices];
  float maxSep = -FLT_MAX;
  for (int i = 0; i < s.count; ++i) {
    sep[i] = b2Dot(s.normals[i], c - s.points[i]);
    maxSep = sep[i] > maxSep ? sep[i] : maxSep;
  }
  // The distance is at least the largest separation, so only a circle this close can be inside.
  if (maxSep < r - slop) {
    b2Vec2 n;
    const float dist = DistanceTo(s, c, &n);
    if (dist < r - slop) {
      out.kind = Sweep::Kind::Overlap;
      out.normal = n;
      out.depth = r - dist;
      return out;
    }
  }
  if (dd == 0) return out;
  // The circle's centre against the polygon grown by r: its faces pushed out, its corners rounded.
  float best = 2;
  b2Vec2 normal(0, 0);
  for (int i = 0; i < s.count; ++i) {
    const float dn = b2Dot(s.normals[i], d);
    if (dn >= 0) continue;
    const float gap = sep[i] - r;
    if (gap < -slop) continue;  // behind this face already: it cannot be entered through it
    const float t = gap > 0 ? gap / -dn : 0.f;
    if (t > 1 || t >= best) continue;
    const b2Vec2 v1 = s.points[i], v2 = s.points[i + 1 < s.count ? i + 1 : 0];
    const b2Vec2 edge = v2 - v1;
    const float u = b2Dot(c + t * d - v1, edge);
    if (u < 0 || u > b2Dot(edge, edge)) continue;  // beside the face: a corner's business
    best = t;
    normal = s.normals[i];
  }
  for (int i = 0; i < s.count; ++i) {
    float t = 1;
    if (!EntersDisc(s.points[i], r, c, d, dd, &t) || t >= best) continue;
    best = t;
    normal = Unit(c + t * d - s.points[i]);
  }
  if (best <= 1) {
    out.kind = Sweep::Kind::Hit;
    out.t = best;
    out.normal = normal;
  }
  return out;
}

// ---- the grid --------------------------------------------------------------------------------

void StaticShapes::BuildGrid(float cellSize, int maxCellsPerAxis) {
  stamp_.assign(shapes_.size(), 0u);
  query_ = 0;
  nx_ = ny_ = 0;
  if (shapes_.empty()) return;
  b2AABB all = shapes_[0].box;
  for (const StaticShape& s : shapes_) all.Combine(s.box);
  const b2Vec2 extent = all.upperBound - all.lowerBound;
  const float cell = std::fmax(cellSize, std::fmax(extent.x, extent.y) / static_cast<float>(maxCellsPerAxis));
  inverseCell_ = 1.f / cell;
  origin_ = all.lowerBound;
  nx_ = std::min(maxCellsPerAxis, static_cast<int>(extent.x * inverseCell_) + 1);
  ny_ = std::min(maxCellsPerAxis, static_cast<int>(extent.y * inverseCell_) + 1);
  cellStart_.assign(static_cast<std::size_t>(nx_ * ny_ + 1), 0);
  auto each = [&](const StaticShape& s, auto&& fn) {
    int x0, y0, x1, y1;
    if (!Cells(s.box, &x0, &y0, &x1, &y1)) return;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) fn(y * nx_ + x);
  };
  for (const StaticShape& s : shapes_) each(s, [&](int cell) { ++cellStart_[static_cast<std::size_t>(cell + 1)]; });
  for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellItems_.assign(static_cast<std::size_t>(cellStart_.back()), 0);
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < shapes_.size(); ++i)
    each(shapes_[i],
         [&](int cell) { cellItems_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cell)]++)] = static_cast<int>(i); });
}

bool StaticShapes::Cells(const b2AABB& box, int* x0, int* y0, int* x1, int* y1) const {
  const float fx0 = (box.lowerBound.x - origin_.x) * inverseCell_, fy0 = (box.lowerBound.y - origin_.y) * inverseCell_;
  const float fx1 = (box.upperBound.x - origin_.x) * inverseCell_, fy1 = (box.upperBound.y - origin_.y) * inverseCell_;
  // Written to turn down NaN as well as boxes off the grid.
  if (!(fx1 >= 0 && fy1 >= 0 && fx0 < static_cast<float>(nx_) && fy0 < static_cast<float>(ny_) && fx0 <= fx1 && fy0 <= fy1))
    return false;
  *x0 = fx0 > 0 ? static_cast<int>(fx0) : 0;
  *y0 = fy0 > 0 ? static_cast<int>(fy0) : 0;
  *x1 = fx1 < static_cast<float>(nx_ - 1) ? static_cast<int>(fx1) : nx_ - 1;
  *y1 = fy1 < static_cast<float>(ny_ - 1) ? static_cast<int>(fy1) : ny_ - 1;
  return true;
}

}  // namespace engine::detail
