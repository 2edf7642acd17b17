#include "game/audio/sound_manager.h"

#include "game/audio/sound_tuning.h"
#include "game/persistence/player_saves.h"
#include "platform/core/single_instance.h"

SoundManager* SoundManager::Instance = nullptr;
engine::Event<bool> SoundManager::ChangeMusic;
engine::Event<bool> SoundManager::ChangeSFX;

void SoundManager::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
  for (int i = static_cast<int>(SFX.size()); i < sound_tuning::kEffectSources; ++i)
    SFX.push_back(std::make_unique<engine::AudioSource>());
  // Applying a stored setting is two toggles, which leave the stored value as it was.
  if (PlayerSaves::HasKey("MuteMusic")) {
    MuteMusic();
    MuteMusic();
  } else {
    PlayerSaves::SetInt("MuteMusic", 0);
  }
  if (PlayerSaves::HasKey("MuteSFX")) {
    MuteSFX();
    MuteSFX();
  } else {
    PlayerSaves::SetInt("MuteSFX", 0);
  }
}

void SoundManager::OnDestroy() {
  engine::UnregisterInstance(Instance, this);
}

void SoundManager::MuteMusic() {
  const bool muted = PlayerSaves::GetInt("MuteMusic", 0) != 1;
  PlayerSaves::SetInt("MuteMusic", muted ? 1 : 0);
  sourceTrack.SetMute(muted);
  ChangeMusic.Raise(muted);
}

void SoundManager::MuteSFX() {
  const bool muted = PlayerSaves::GetInt("MuteSFX", 0) != 1;
  PlayerSaves::SetInt("MuteSFX", muted ? 1 : 0);
  sfxMuted_ = muted;
  for (auto& s : SFX) s->SetMute(muted);
  ChangeSFX.Raise(muted);
}
