/*
 * Maps points between window pixels, the reference screen and the world, and keeps the pointer to
 * the main camera. The y axis flips only between window and screen; screen and world both point
 * up.
 */
#include "platform/core/camera.h"

#include <algorithm>

#include "platform/core/object.h"

namespace engine {

namespace {
Camera* g_main = nullptr;
}

Letterbox Letterbox::Fit(float w, float h) {
  Letterbox lb;
  lb.windowW = w;
  lb.windowH = h;
  // The tighter axis sets the scale: 1920 x 1080 gives 0.5625, a 607.5 x 1080 view and side bars
  // of 656.25.
  const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  lb.viewW = kReferenceWidth * scale;
  lb.viewH = kReferenceHeight * scale;
  lb.viewX = (w - lb.viewW) * 0.5f;
  lb.viewY = (h - lb.viewH) * 0.5f;
  return lb;
}

std::optional<Vec2> Letterbox::WindowToScreen(Vec2 p) const {
  if (p.x < viewX || p.y < viewY || p.x > viewX + viewW || p.y > viewY + viewH) return std::nullopt;
  const float u = (p.x - viewX) / viewW, v = (p.y - viewY) / viewH;
  return Vec2{u * kReferenceWidth, (1.f - v) * kReferenceHeight};
}

Vec2 Letterbox::ScreenToWindow(Vec2 s) const {
  return {viewX + s.x / kReferenceWidth * viewW, viewY + (1.f - s.y / kReferenceHeight) * viewH};
}

Camera* Camera::main() { return g_main; }
void Camera::Awake() {
  // The first camera to awake stays main until destroyed; a later one doesn't take over.
  if (!g_main) g_main = this;
}
void Camera::OnDestroy() {
  if (g_main == this) g_main = nullptr;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
  const Vec3 c = gameObject().position();
  // Screen x 540 lands on the camera's x, and 1080 lands 5.4 units to its right.
  return {c.x + (s.x / kReferenceWidth - 0.5f) * 2 * halfWidth(), c.y + (s.y / kReferenceHeight - 0.5f) * 2 * halfHeight(), 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  const Vec3 c = gameObject().position();
  return {((w.x - c.x) / (2 * halfWidth()) + 0.5f) * kReferenceWidth,
          ((w.y - c.y) / (2 * halfHeight()) + 0.5f) * kReferenceHeight};
}

}  // namespace engine
