#include "game/audio/sound_manager.h"

#include "game/audio/sound_tuning.h"

#if __has_include("game/persistence/player_saves.h")
#include "game/persistence/player_saves.h"
#define BRICKSHOT_HAS_PLAYER_SAVES 1
#endif

SoundManager* SoundManager::Instance = nullptr;
engine::Event<bool> SoundManager::ChangeMusic;
engine::Event<bool> SoundManager::ChangeSFX;

namespace {
// The mute toggles read the stored value when there is a store; without one they toggle in memory.
int StoredMute(const char* key, bool current) {
#ifdef BRICKSHOT_HAS_PLAYER_SAVES
  (void)current;
  return PlayerSaves::GetInt(key, 0);
#else
  (void)key;
  return current ? 1 : 0;
#endif
}
void StoreMute(const char* key, bool muted) {
#ifdef BRICKSHOT_HAS_PLAYER_SAVES
  PlayerSaves::SetInt(key, muted ? 1 : 0);
#else
  (void)key;
  (void)muted;
#endif
}
bool StoreHasKey(const char* key) {
#ifdef BRICKSHOT_HAS_PLAYER_SAVES
  return PlayerSaves::HasKey(key);
#else
  (void)key;
  return false;
#endif
}
}  // namespace

void SoundManager::Awake() {
  if (!Instance) Instance = this;
  for (int i = static_cast<int>(SFX.size()); i < sound_tuning::kEffectSources; ++i)
    SFX.push_back(std::make_unique<engine::AudioSource>());
  // Applying a stored setting is two toggles, which leave the stored value as it was.
  if (StoreHasKey("MuteMusic")) {
    MuteMusic();
    MuteMusic();
  } else {
    StoreMute("MuteMusic", false);
  }
  if (StoreHasKey("MuteSFX")) {
    MuteSFX();
    MuteSFX();
  } else {
    StoreMute("MuteSFX", false);
  }
}

void SoundManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SoundManager::MuteMusic() {
  const bool muted = StoredMute("MuteMusic", sourceTrack.mute()) != 1;
  StoreMute("MuteMusic", muted);
  sourceTrack.SetMute(muted);
  ChangeMusic.Raise(muted);
}

void SoundManager::MuteSFX() {
  const bool muted = StoredMute("MuteSFX", sfxMuted_) != 1;
  StoreMute("MuteSFX", muted);
  sfxMuted_ = muted;
  for (auto& s : SFX) s->SetMute(muted);
  ChangeSFX.Raise(muted);
}
