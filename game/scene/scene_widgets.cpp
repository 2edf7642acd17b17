#include "game/scene/scene_widgets.h"

#include "game/art/sprite_names.h"
#include "game/audio/sound_manager.h"
#include "game/persistence/player_saves.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scene {

void VolumeIcon::OnEnable() {
  token_ = SoundManager::ChangeMusic.Subscribe([this](bool muted) { Show(muted); });
  Show(SoundManager::Instance && SoundManager::Instance->OnTestMuteMusic());
}

void VolumeIcon::OnDisable() { SoundManager::ChangeMusic.Unsubscribe(token_); }

void VolumeIcon::Show(bool muted) {
  if (icon) icon->sprite = muted ? sprites::kIconVolumeOff : sprites::kIconVolume;
}

void StoredNumberLabel::OnEnable() {
  if (label) label->text = prefix + std::to_string(PlayerSaves::GetInt(key, defaultValue));
}

}  // namespace scene
