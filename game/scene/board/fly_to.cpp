#include "game/scene/board/fly_to.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace scene {

void FlyTo::Start() {
  start_ = gameObject().position();
  for (const auto& root : scene().roots()) {
    if (engine::Object* target = root->FindPath(targetPath)) {
      end_ = target->position();
      found_ = true;
      break;
    }
  }
}

void FlyTo::LateUpdate() {
  if (!found_) return;
  elapsed_ += engine::Time::deltaTime();
  const float u = std::clamp(elapsed_ / length, 0.f, 1.f);
  // Up first (the rise is a quarter of the time), then an ease-in towards the counter.
  const float lift = rise * std::min(u / 0.25f, 1.f);
  const float k = u < 0.25f ? 0.f : (u - 0.25f) / 0.75f;
  const float e = k * k;
  engine::Vec3 p{start_.x + (end_.x - start_.x) * e, start_.y + lift + (end_.y - (start_.y + lift)) * e, start_.z};
  gameObject().SetPosition(p);
}

}  // namespace scene
