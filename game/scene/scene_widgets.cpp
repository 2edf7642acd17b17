#include "game/scene/scene_widgets.h"

#include "game/persistence/player_saves.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scene {

void StoredNumberLabel::OnEnable() {
  if (label) label->text = prefix + std::to_string(PlayerSaves::GetInt(key, defaultValue));
}

}  // namespace scene
