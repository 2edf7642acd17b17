#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Triangles are worked out with the right angle at the origin and the legs along +x and +y;
// `flip` maps that frame's directions onto the box's corner.
struct Corner {
  Vec2 origin;
  Vec2 flip;
};

Corner CornerOf(Text::Fit fit, Rect box) {
  switch (fit) {
    case Text::Fit::TriangleBR: return {{box.max.x, box.min.y}, {-1, 1}};
    case Text::Fit::TriangleTR: return {box.max, {-1, -1}};
    case Text::Fit::TriangleTL: return {{box.min.x, box.max.y}, {1, -1}};
    default: return {box.min, {1, 1}};
  }
}

bool IsTriangle(Text::Fit fit) { return fit != Text::Fit::None && fit != Text::Fit::Rect; }

}  // namespace

InkPlacement PlaceInk(Text::Fit fit, Rect box, Vec2 ink) {
  const float W = box.width(), H = box.height();
  if (ink.x <= 0 || ink.y <= 0 || W <= 0 || H <= 0) return {1, box.center()};
  float scale = std::min({1.f, W / ink.x, H / ink.y});
  if (!IsTriangle(fit)) return {scale, box.center()};

  // In the corner's frame the hypotenuse is x / W + y / H = 1; an ink box in the corner fits
  // while its far corner stays under it.
  scale = std::min(scale, 1.f / (ink.x / W + ink.y / H));
  const float w = ink.x * scale, h = ink.y * scale;
  const float r = W * H / (W + H + std::hypot(W, H));  // inscribed circle's radius
  float cx = r, cy = r;
  // Back along the diagonal until the far corner is under the hypotenuse, then off each leg.
  const float excess = (cx + w / 2) / W + (cy + h / 2) / H - 1;
  if (excess > 0) {
    const float t = excess / (1 / W + 1 / H);
    cx -= t;
    cy -= t;
  }
  if (cx < w / 2) {
    cy -= (w / 2 - cx) * H / W;  // sliding along the hypotenuse keeps the far corner under it
    cx = w / 2;
  }
  if (cy < h / 2) {
    cx -= (h / 2 - cy) * W / H;
    cy = h / 2;
  }
  cx = std::max(cx, w / 2);
  const Corner c = CornerOf(fit, box);
  return {scale, {c.origin.x + c.flip.x * cx, c.origin.y + c.flip.y * cy}};
}

bool InkInside(Text::Fit fit, Rect box, Vec2 center, Vec2 ink, float slack) {
  const Rect inkBox = Rect::FromCenter(center, ink);
  if (inkBox.min.x < box.min.x - slack || inkBox.max.x > box.max.x + slack || inkBox.min.y < box.min.y - slack ||
      inkBox.max.y > box.max.y + slack)
    return false;
  if (!IsTriangle(fit)) return true;
  const Corner c = CornerOf(fit, box);
  // The ink corner farthest from the right angle, in the corner's frame.
  const float fx = (center.x - c.origin.x) * c.flip.x + ink.x / 2;
  const float fy = (center.y - c.origin.y) * c.flip.y + ink.y / 2;
  return fx / box.width() + fy / box.height() <= 1 + slack / std::min(box.width(), box.height());
}

}  // namespace engine
