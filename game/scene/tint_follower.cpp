/*
 * Copies the source image's colour onto this object's image in LateUpdate, scaling alpha by
 * opacity: 200 at 0.5 becomes 100.
 */
#include "game/scene/tint_follower.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"

namespace scene {

void TintFollower::LateUpdate() {
  if (!scene().drawn()) return;
  auto* self = gameObject().GetComponent<engine::Image>();
  if (!self || !source) return;
  engine::Color32 c = source->color;
  c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * opacity);
  self->color = c;
}

}  // namespace scene
