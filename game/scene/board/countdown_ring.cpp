#include "game/scene/board/countdown_ring.h"

#include <algorithm>
#include <cmath>

#include "game/board/lose_conditional.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace scene {

float CountdownRing::Remaining(int count, float since, int full) {
  if (full <= 0) return 0;
  // The ring runs one second ahead of the number: "1" drains the last segment to nothing.
  const float left = static_cast<float>(count) - std::clamp(since, 0.f, 1.f);
  return std::clamp(left / static_cast<float>(full), 0.f, 1.f);
}

void CountdownRing::OnEnable() {
  last_ = -1;
  since_ = 0;
}

void CountdownRing::LateUpdate() {
  const int now = game ? game->timerCount : fullCount;
  if (now != last_) {
    last_ = now;
    since_ = 0;
  } else {
    since_ += engine::Time::deltaTime();  // game time: a video stops it, as it stops the count
  }
  if (count && count->text == "0") count->text.clear();
  const float lit = Remaining(now, since_, fullCount) * static_cast<float>(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const float a = std::clamp(lit - static_cast<float>(i), 0.f, 1.f);
    if (segments[i]->alpha != a) segments[i]->alpha = a;
  }
}

}  // namespace scene
