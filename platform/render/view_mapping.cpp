/*
 * Converts between window points, window pixels, reference screen points and world units. For
 * fixes the scale and letterbox once; the pointer methods scale points to pixels before asking the
 * letterbox, and WorldToPixels gives the drawing transform for the same box.
 */
#include "platform/render/view_mapping.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kHalfWorldW = kReferenceWidth * kWorldPerCanvas * 0.5f;
constexpr float kHalfWorldH = kReferenceHeight * kWorldPerCanvas * 0.5f;
}  // namespace

ViewMapping ViewMapping::For(Vec2 points, Vec2 pixels) {
  ViewMapping m;
  // Sizes are held to at least 1, so a window of zero size cannot cause a division by zero.
  m.pixels_ = {std::max(pixels.x, 1.f), std::max(pixels.y, 1.f)};
  const Vec2 pts{std::max(points.x, 1.f), std::max(points.y, 1.f)};
  m.ratio_ = {m.pixels_.x / pts.x, m.pixels_.y / pts.y};
  m.box_ = Letterbox::Fit(m.pixels_.x, m.pixels_.y);
  return m;
}

std::optional<Vec2> ViewMapping::ScreenFromWindowPoint(Vec2 p) const {
  return box_.WindowToScreen({p.x * ratio_.x, p.y * ratio_.y});
}

Vec2 ViewMapping::ScreenFromWindowPointClamped(Vec2 p) const {
  // Points on a bar move to the nearest edge of the layout.
  const float x = std::clamp(p.x * ratio_.x, box_.viewX, box_.viewX + box_.viewW);
  const float y = std::clamp(p.y * ratio_.y, box_.viewY, box_.viewY + box_.viewH);
  return box_.WindowToScreen({x, y}).value_or(Vec2{});
}

std::optional<Vec2> ViewMapping::WorldFromWindowPoint(Vec2 p, Vec2 cam) const {
  const auto s = ScreenFromWindowPoint(p);
  // The middle of the screen gives cam itself, and the right edge gives cam.x + kHalfWorldW.
  if (!s) return std::nullopt;
  // The same mapping as Camera::ScreenToWorldPoint.
  return Vec2{cam.x + (s->x / kReferenceWidth - 0.5f) * 2 * kHalfWorldW,
              cam.y + (s->y / kReferenceHeight - 0.5f) * 2 * kHalfWorldH};
}

Affine2 ViewMapping::WorldToPixels(Vec2 cam) const {
  const float sx = box_.viewW / (2 * kHalfWorldW);
  const float sy = box_.viewH / (2 * kHalfWorldH);
  Affine2 m;
  m.a = sx;
  // Negative because world y grows upwards and pixel y downwards.
  m.d = -sy;
  m.tx = box_.viewX + box_.viewW * 0.5f - sx * cam.x;
  m.ty = box_.viewY + box_.viewH * 0.5f + sy * cam.y;
  return m;
}

}  // namespace engine
