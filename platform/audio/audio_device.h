// AudioDevice: the backend that turns attached sources into sound. The frame loop calls
// `Advance` with the frame's real (unscaled) step; playback does not follow the time scale.
// One device serves the whole process and is reached through `Current()`.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

/// What changed on a source, so a backend redoes only what it must.
enum class SourceParam { Volume, Mute, Pitch, Loop };

class AudioDevice {
 public:
  AudioDevice() = default;
  /// Detaches every source still attached; they are left stopped.
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// The process-wide device new sources attach to; null when none is set. A device that is
  /// destroyed while current clears it.
  static AudioDevice* Current();
  static void SetCurrent(AudioDevice* device);

  /// "null" or the backend's name.
  virtual const char* name() const = 0;

  /// Moves every playing source on by `realDt` seconds times its pitch. A non-looping source
  /// that reaches the end of its clip stops and rewinds; a looping one wraps. Steps that are not
  /// positive are ignored.
  void Advance(double realDt);

  /// Does ahead of time the work the first play of `clip` at `pitch` would do (the SDL backend
  /// resamples: about 25 ms for a 30 s track), so a track can start without a frame hitch.
  virtual void Prepare(const AudioClip& clip, float pitch = 1.0f) {
    (void)clip;
    (void)pitch;
  }

  /// Sources attached now.
  std::size_t sourceCount() const { return sources_.size(); }

  /// Moves every attached source to `to` (a device opened after the game started). A source
  /// that was playing starts its clip again from the start there, a paused one is held at the
  /// start; its clip, volume, pitch, mute and loop go with it.
  void MoveSourcesTo(AudioDevice& to);

 protected:
  // Hooks for backends; each is called after the source's own state has changed.
  virtual void OnAttach(AudioSource&) {}
  /// Also called when the source is destroyed or moved away; stop any sound it makes.
  virtual void OnDetach(AudioSource&) {}
  /// Start the sound at `source.time()` (0 after `Play`).
  virtual void OnStart(AudioSource&) {}
  virtual void OnPause(AudioSource&) {}
  virtual void OnResume(AudioSource&) {}
  virtual void OnStop(AudioSource&) {}
  virtual void OnParamChanged(AudioSource&, SourceParam) {}
  /// Called once per `Advance` after the sources' times have moved.
  virtual void OnAdvanced() {}

  /// For backends whose real playback ended before the clock said so: stops and rewinds the
  /// source without calling `OnStop`.
  static void EndPlayback(AudioSource& source);
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  friend class AudioSource;
  void Attach(AudioSource* source);
  void Detach(AudioSource* source);

  std::vector<AudioSource*> sources_;
};

}  // namespace engine
