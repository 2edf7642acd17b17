// MusicStream: the one music voice of a sound device. The game's thread sends it commands (play
// a score, pause, resume, stop, volume); the device's audio thread calls `Fill`, which renders the
// score on the build's synthesizer as it is heard. The SoundFont loads on a worker thread, so
// neither the main thread nor the audio thread ever waits on the disk (a browser build without
// threads loads it at once, from memory); a score asked for before the font is
// ready starts as soon as it is. Volume changes, pauses and track switches are ramped over one
// device buffer, so none of them clicks.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/score.h"
#include "platform/audio/score_synth.h"

namespace engine {

class MusicStream {
 public:
  enum class FontState { None, Loading, Ready, Failed };

  explicit MusicStream(int sampleRate = audio_tuning::kMixRate);
  /// Waits for the SoundFont loader; the audio thread must no longer call `Fill`.
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // ---- the game's thread ----
  /// Starts loading the SoundFont on a worker thread. Call once.
  void LoadSoundFont(std::string path);
  FontState fontState() const;
  /// Why the SoundFont did not load (when Failed).
  std::string fontError() const;

  /// Plays `score` from its start, replacing whatever played.
  void Play(std::shared_ptr<const Score> score, bool loop);
  void Pause();
  void Resume();
  void Stop();
  /// Loudness 0..1 (0 when muted); reached within one device buffer.
  void SetVolume(float volume);
  void SetLoop(bool loop);
  /// True once the score of the last `Play` has been heard to its end (never while looping).
  bool ended() const;

  /// When the first audible music sample was handed to the device (for the start-up latency
  /// measurement); the epoch when none has been yet.
  std::chrono::steady_clock::time_point firstSoundAt() const;

  // ---- the audio thread ----
  /// Overwrites `frames` interleaved stereo frames of `out` with the music (or silence).
  void Fill(std::int16_t* out, int frames);

 private:
  struct Command {
    std::shared_ptr<const Score> score;
    std::uint64_t generation = 0;  ///< bumped by every Play and Stop
    bool paused = false;
    bool loop = false;
    float volume = 1.0f;
  };
  void LoadNow(const std::string& path);

  const int sampleRate_;
  mutable std::mutex mutex_;  // guards command_, fontError_, pendingSynth_; held only to copy
  Command command_;
  std::string fontError_;
  std::unique_ptr<ScoreSynth> pendingSynth_;
  std::atomic<FontState> fontState_{FontState::None};
  std::thread loader_;
  std::atomic<std::uint64_t> endedGeneration_{0};
  std::atomic<std::int64_t> firstSoundNs_{0};

  // Audio thread only.
  std::unique_ptr<ScoreSynth> synth_;
  std::uint64_t playingGeneration_ = 0;
  bool sounding_ = false;  ///< a score is on and not held by a pause
  float gain_ = 0.0f;      ///< level at the end of the last buffer
  std::vector<float> scratch_;
};

}  // namespace engine
