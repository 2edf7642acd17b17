/*
 * Both components set scale from game time in LateUpdate: PopIn runs once, while NumberBump keeps
 * polling its text.
 */
#include "game/scene/board/pop_in.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace scene {

float PopScale(float u, float from) {
  u = std::clamp(u, 0.f, 1.f);
  if (u < 0.6f) {
    const float k = u / 0.6f;
    // Eases out, reaching 1.08 at u = 0.6: from 0.35, u = 0.3 gives k = 0.5 and about 0.90.
    return from + (1.08f - from) * (1 - (1 - k) * (1 - k));
  }
  return 1.08f - 0.08f * (u - 0.6f) / 0.4f;
}

void PopIn::Start() {
  if (target) target->SetLocalScale({from, from});
}

void PopIn::LateUpdate() {
  if (!target) return;
  elapsed_ += engine::Time::deltaTime();
  const float s = PopScale(elapsed_ / length, from);
  target->SetLocalScale({s, s});
  if (elapsed_ >= length) {
    target->SetLocalScale({1, 1});
    // elapsed_ is kept, so enabling this again snaps to full size without replaying.
    SetEnabled(false);
  }
}

void NumberBump::Start() {
  if (text) shown_ = text->text;
}

void NumberBump::LateUpdate() {
  if (!text) return;
  if (text->text != shown_) {
    // The first number is no change: only a later one bumps.
    if (!shown_.empty()) left_ = length;
    shown_ = text->text;
  }
  if (left_ <= 0) return;
  // Stopping at exactly 0 makes the last step u = 1, where the sine brings the scale back to 1.
  left_ = std::max(0.f, left_ - engine::Time::deltaTime());
  const float u = 1 - left_ / length;
  const float s = 1 + (peak - 1) * std::sin(u * 3.14159265f) * (1 - 0.3f * u);
  text->gameObject().SetLocalScale({s, s});
}

}  // namespace scene
