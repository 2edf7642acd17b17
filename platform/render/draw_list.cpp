/*
 * Builds a frame's vertex and index arrays, and the affine maps that place shapes. An Add call
 * takes the current vertex count as its base, appends its vertices, then appends indices counted
 * from that base, so shapes share no vertices and keep the order of the calls. Clear empties both
 * arrays together, since indices mean nothing without their vertices.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2 Affine2::FromTrs(Vec2 t, float degrees, Vec2 s) {
  // At zero degrees the sine stays exactly 0, so AxisAligned holds for the result. With 90
  // degrees, scale (2, 1) and no translation, (1, 0) lands at about (0, 2).
  float cs = 1, sn = 0;
  if (degrees != 0) {
    const float r = degrees * kDeg2Rad;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Color32 WithAlpha(Color32 c, float alpha) {
  c.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f));
  return c;
}

float Affine2::ScaleY() const { return std::sqrt(c * c + d * d); }
float Affine2::ScaleX() const { return std::sqrt(a * a + b * b); }

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
}

namespace {
RenderVertex Vert(Vec2 p, Vec2 uv, Color32 c) { return {p.x, p.y, c.r, c.g, c.b, c.a, uv.x, uv.y}; }
}  // namespace

void DrawList::AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color32 color) {
  const Color32 colors[4] = {color, color, color, color};
  AddQuad(pos, uv, colors);
}

void DrawList::AddQuad(const Vec2 pos[4], const Vec2 uv[4], const Color32 colors[4]) {
  // Quads are nearly everything a frame holds: write them in place.
  const std::size_t v = vertices_.size(), i = indices_.size();
  vertices_.resize(v + 4);
  indices_.resize(i + 6);
  // Resizing may move the array, so the pointer is taken afterwards.
  RenderVertex* out = &vertices_[v];
  for (int k = 0; k < 4; ++k) out[k] = Vert(pos[k], uv[k], colors[k]);
  const auto base = static_cast<std::int32_t>(v);
  std::int32_t* idx = &indices_[i];
  // Both triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
  // 11.
  idx[0] = base;
  idx[1] = base + 1;
  idx[2] = base + 2;
  idx[3] = base;
  idx[4] = base + 2;
  idx[5] = base + 3;
}

void DrawList::AddTriangle(const Vec2 pos[3], const Vec2 uv[3], Color32 color) {
  const auto base = static_cast<std::int32_t>(vertices_.size());
  for (int i = 0; i < 3; ++i) vertices_.push_back(Vert(pos[i], uv[i], color));
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void DrawList::AddConvex(const PolyPoint* points, int count, Color32 color) {
  if (count < 3) return;
  const auto base = static_cast<std::int32_t>(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back(Vert(points[i].pos, points[i].uv, color));
  // The fan turns on point 0, so 5 points give 3 triangles.
  for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

}  // namespace engine
