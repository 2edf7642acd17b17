#include "game/scene/ball_trail.h"

#include <algorithm>
#include <optional>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"

namespace scene {

void BallTrail::OnEnable() {
  filled_ = 0;
  for (engine::Image* d : dots) d->gameObject().alpha = 0;
}

void BallTrail::LateUpdate() {
  if (!scene().drawn()) return;
  const engine::Vec3 here = gameObject().position();
  head_ = (head_ + 1) % kHistory;
  past_[static_cast<std::size_t>(head_)] = here.xy();
  filled_ = std::min(filled_ + 1, kHistory);
  auto back = [this](int frames) { return past_[static_cast<std::size_t>((head_ - frames + kHistory * 2) % kHistory)]; };
  const int span = std::min(filled_ - 1, static_cast<int>(dots.size()) * spacing);
  const bool moving = span > 0 && (here.xy() - back(span)).Length() > minTravel;
  const bool shown = moving && (!picture || picture->activeInHierarchy());
  const auto n = static_cast<int>(dots.size());
  // The dots hang under the ball: its tree is walked once for all of them, not once a dot.
  std::optional<engine::Object::WorldToLocal> toBall;
  if (shown) toBall.emplace(gameObject());
  for (int i = 0; i < n; ++i) {
    engine::Object& o = dots[static_cast<std::size_t>(i)]->gameObject();
    const int frames = (i + 1) * spacing;
    if (!shown || frames > filled_ - 1) {
      o.alpha = 0;
      continue;
    }
    const engine::Vec2 p = back(frames);
    const engine::Vec3 world{p.x, p.y, here.z};
    if (o.parent() == &gameObject())
      o.SetLocalPosition((*toBall)(world));
    else
      o.SetPosition(world);
    const float k = 1 - static_cast<float>(i) / static_cast<float>(n);
    o.alpha = opacity * k;
    // A dot's size is fixed by its place, so after its first showing this is nearly always a no-op.
    const float s = 0.45f + 0.55f * k;
    const engine::Vec2 had = o.localScale();
    if (had.x != s || had.y != s) o.SetLocalScale({s, s});
  }
}

}  // namespace scene
