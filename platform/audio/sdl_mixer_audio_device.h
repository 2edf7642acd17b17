// SdlMixerAudioDevice: plays sources through SDL_mixer, one mixer channel per attached source.
// Pitch is made by resampling the clip; the resampled copies are cached per clip and per pitch
// step (audio_tuning::kPitchQuantum). Score clips go to the one music stream instead, which the
// score synthesizer renders on the audio thread. Only one can be open at a time (SDL_mixer is
// global).
#pragma once
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace engine {

class MusicStream;

class SdlMixerAudioDevice final : public AudioDevice {
 public:
  /// Opens the default output device; null with the reason in `error` when it cannot.
  static std::unique_ptr<SdlMixerAudioDevice> Open(std::string* error);
  ~SdlMixerAudioDevice() override;

  const char* name() const override { return "sdl_mixer"; }
  void Prepare(const AudioClip& clip, float pitch = 1.0f) override;

  /// Starts loading the SoundFont score clips play on (on a worker thread). Until it is loaded,
  /// and for good when it fails (logged once: "Audio: <reason>, music is silent"), score clips
  /// play silently by the clock.
  void LoadSoundFont(const std::string& path);
  /// The music stream, for diagnostics and the latency measurement.
  const MusicStream& music() const;

  /// Resampled copies held now (diagnostics).
  std::size_t cachedChunkCount() const;
  /// Mixer channels allocated now.
  int allocatedChannels() const;
  /// True when the source's mixer channel is busy (playing or paused) — the device's own view,
  /// which the source's state follows at the next `Advance`.
  bool channelBusy(const AudioSource& source) const;

 private:
  struct Impl;
  explicit SdlMixerAudioDevice(std::unique_ptr<Impl> impl);

  void OnAttach(AudioSource& source) override;
  void OnDetach(AudioSource& source) override;
  void OnStart(AudioSource& source) override;
  void OnPause(AudioSource& source) override;
  void OnResume(AudioSource& source) override;
  void OnStop(AudioSource& source) override;
  void OnParamChanged(AudioSource& source, SourceParam param) override;
  void OnAdvanced() override;

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
