// SoundManager: the music as an endless playlist chosen by the board and its level, the effect
// sources, and the two stored mute toggles with their change events. ButtonVolume shows a mute
// button's icon, SFX_Button gives a button its click, SFX_Hit limits the brick-hit sound and
// MusicFade fades the music between screens.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

class SoundManager : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static SoundManager* Instance;
  /// What the two events call, with the new mute state (true = muted).
  using OnChangeVolumeMusic = engine::Event<bool>::Handler;
  using OnChangeVolumeSFX = engine::Event<bool>::Handler;
  /// Raised with the new music mute state (true = muted). A component subscribes when enabled and
  /// unsubscribes when disabled.
  static engine::Event<bool> ChangeMusic;
  /// Raised with the new effects mute state.
  static engine::Event<bool> ChangeSFX;

  engine::AudioSource sourceTrack;  ///< the music; MusicFade sets its volume, the videos resume it
  /// Effect sources, authored with their clips (effects::Index); index 5 is the brick hit.
  std::vector<std::unique_ptr<engine::AudioSource>> SFX;
  /// The playlist, authored; indexes 0 to 9 are played.
  std::vector<engine::AudioClipPtr> clipTracks;
  int actualTrackIndex = 0;  ///< current track of the playlist
  int nextMusic = 0;         ///< pending requests to switch track, one served a frame

  /// Toggles the music mute, stores "MuteMusic" (1 muted, 0 on) and raises ChangeMusic.
  void MuteMusic();
  /// Toggles the effects mute, stores "MuteSFX" and raises ChangeSFX.
  void MuteSFX();
  bool OnTestMuteMusic() const { return sourceTrack.mute(); }
  bool OnTestMuteSFX() const { return !SFX.empty() && SFX.front()->mute(); }

  /// Plays effect `index` (effects::Index) from its start.
  void PlaySFX(int index);
  /// The same on the registered instance (the scene always has one).
  static void PlayEffect(int index);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SwitchTrack();
  int NextTrackIndex() const;
};
