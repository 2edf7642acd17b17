// SoundManager: the music source, the effect sources and the two mute toggles. This is the small
// core the menu and the game flow rely on (mute state, its change event, the track request
// counter); the playlist and the effect clips come with the music subsystem.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

/// A class-wide multicast event: subscribe when enabled, unsubscribe when disabled.
template <class... Args>
class StaticEvent {
 public:
  using Handler = std::function<void(Args...)>;
  /// Returns a token for Remove.
  int Add(Handler h) {
    handlers_.push_back({++nextId_, std::move(h)});
    return nextId_;
  }
  void Remove(int token) {
    std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
  }
  /// Calls every handler subscribed now; nothing happens without subscribers.
  void Raise(Args... args) {
    auto copy = handlers_;
    for (auto& [id, h] : copy) h(args...);
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 0;
};

class SoundManager : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static SoundManager* Instance;
  /// Raised with the new music mute state (true = muted).
  static StaticEvent<bool> ChangeMusic;
  /// Raised with the new effects mute state.
  static StaticEvent<bool> ChangeSFX;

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
