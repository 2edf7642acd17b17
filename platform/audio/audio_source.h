// AudioSource: one voice the game controls (a music track, an effect). It keeps its own playback
// state; the device it is attached to makes the sound and moves its time on.
#pragma once
#include "platform/audio/audio_clip.h"

namespace engine {

class AudioDevice;

class AudioSource {
 public:
  /// Attaches to `AudioDevice::Current()` when one is set; otherwise on the first `Play()`.
  AudioSource();
  /// Attaches to `device` (may be null: the source then keeps state but makes no sound and its
  /// time does not move until it is attached).
  explicit AudioSource(AudioDevice* device);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;  // the device holds it by address
  AudioSource& operator=(const AudioSource&) = delete;

  /// A different clip stops the source (the old clip may be on its way out).
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& clip() const { return clip_; }

  /// Loudness in [0, 1]; values outside are clamped (a fade may overshoot below 0).
  void SetVolume(float volume);
  float volume() const { return volume_; }

  /// Playback speed, also shifting the tone: 2 plays an octave up in half the time. Must be
  /// positive; clamped to [audio_tuning::kMinPitch, kMaxPitch]. Applies at once, also mid-play.
  void SetPitch(float pitch);
  float pitch() const { return pitch_; }

  /// A muted source plays on silently: its time moves as if it were heard.
  void SetMute(bool mute);
  bool mute() const { return mute_; }

  /// A looping source starts its clip over at the end instead of stopping.
  void SetLoop(bool loop);
  bool loop() const { return loop_; }

  /// Plays the clip from its start (also when already playing or paused). Does nothing without a clip.
  void Play();
  /// Holds the playback where it is; `isPlaying()` is false while paused. Only a playing source pauses.
  void Pause();
  /// Continues a paused source from where it was held; does nothing to a stopped one.
  void UnPause();
  void Resume() { UnPause(); }
  /// Stops and rewinds to the start.
  void Stop();

  /// True while the clip is heard (or would be, when muted): not paused, not stopped, not ended.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  /// Seconds into the clip, in clip time (a pitch of 2 moves it 2 s per second); 0 when stopped.
  double time() const { return time_; }

  AudioDevice* device() const { return device_; }
  /// Moves the source to another device (or none); it is stopped first.
  void SetDevice(AudioDevice* device);

 private:
  friend class AudioDevice;
  enum class State { Stopped, Playing, Paused };

  AudioDevice* device_ = nullptr;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  State state_ = State::Stopped;
  double time_ = 0.0;
};

}  // namespace engine
