#include "game/scene/ball_trail.h"

#include <algorithm>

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
  for (int i = 0; i < n; ++i) {
    engine::Object& o = dots[static_cast<std::size_t>(i)]->gameObject();
    const int frames = (i + 1) * spacing;
    if (!shown || frames > filled_ - 1) {
      o.alpha = 0;
      continue;
    }
    const engine::Vec2 p = back(frames);
    o.SetPosition({p.x, p.y, here.z});
    const float k = 1 - static_cast<float>(i) / static_cast<float>(n);
    o.alpha = opacity * k;
    o.SetLocalScale({0.45f + 0.55f * k, 0.45f + 0.55f * k});
  }
}

}  // namespace scene
