/*
 * Carries a widget's local rectangle out to world bounds, brings world points back into local
 * space for the hit test, and multiplies alphas up the parent chain.
 */
#include "platform/ui/widget.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace engine {

void Widget::Awake() {
  if (auto* events = scene().GetSystem<EventSystem>()) events->Register(*this);
}

void Widget::OnDestroy() {
  if (auto* events = scene().GetSystem<EventSystem>()) events->Unregister(*this);
}

Rect Widget::WorldRect() const {
  const Rect local = LocalRect();
  const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
  Rect out{};
  for (int i = 0; i < 4; ++i) {
    const Vec2 w = gameObject().TransformPoint(corners[i]).xy();
    // The first corner seeds the box; growing from the zero rectangle would pull the world origin
    // into the bounds of a widget far from it.
    if (i == 0) {
      out = {w, w};
      continue;
    }
    out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y)};
    out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y)};
  }
  return out;
}

bool Widget::ContainsWorldPoint(Vec2 world) const {
  // The inverse transform treats a zero scale as one; a collapsed widget must not catch presses.
  const Vec2 s = gameObject().lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  return LocalRect().Contains(gameObject().InverseTransformPoint(world).xy());
}

float Widget::DrawAlpha() const { return color.a / 255.f * EffectiveAlpha(gameObject()); }

float EffectiveAlpha(const Object& obj) {
  float a = 1.f;
  // Each alpha is clamped before multiplying, so a parent at 2 over a child at 0.5 gives 0.5, not
  // 1.
  for (const Object* o = &obj; o; o = o->parent()) a *= std::clamp(o->alpha, 0.f, 1.f);
  return a;
}

}  // namespace engine
