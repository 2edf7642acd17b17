/*
 * Refreshes a label from stored data on enabling, and offsets a parent against its child in late
 * update.
 */
#include "game/scene/scene_widgets.h"

#include <algorithm>

#include "game/persistence/player_saves.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scene {

void StoredNumberLabel::OnEnable() {
  if (label) label->text = prefix + std::to_string(PlayerSaves::GetInt(key, defaultValue));
}

void KeepChildInside::LateUpdate() {
  if (!child) return;
  const float x = child->localPosition().x;
  engine::Object& self = gameObject();
  const engine::Vec3 p = self.localPosition();
  // For a range of -100 to 100, child x 130 gives -30; inside it gives 0.
  self.SetLocalPosition({std::clamp(x, minX, maxX) - x, p.y, p.z});
}

}  // namespace scene
