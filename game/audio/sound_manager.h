// SoundManager: the music source, the effect sources, the two mute toggles with their change
// events, and the track request counter. A stand-in until the music is built: no playlist or clips.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

class SoundManager : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static SoundManager* Instance;
  /// Raised with the new music mute state (true = muted). A component subscribes when enabled and
  /// unsubscribes when disabled.
  static engine::Event<bool> ChangeMusic;
  /// Raised with the new effects mute state.
  static engine::Event<bool> ChangeSFX;

  engine::AudioSource sourceTrack;                         ///< the music
  std::vector<std::unique_ptr<engine::AudioSource>> SFX;   ///< effect sources; index 5 is the brick hit
  int actualTrackIndex = 0;                                ///< current track of the playlist
  int nextMusic = 0;                                       ///< pending requests to switch track

  /// Toggles the music mute, stores "MuteMusic" (1 muted, 0 on) and raises ChangeMusic.
  void MuteMusic();
  /// Toggles the effects mute, stores "MuteSFX" and raises ChangeSFX.
  void MuteSFX();
  bool OnTestMuteMusic() const { return sourceTrack.mute(); }
  bool OnTestMuteSFX() const { return SFX.empty() ? sfxMuted_ : SFX.front()->mute(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  bool sfxMuted_ = false;
};
