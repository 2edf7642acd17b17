// ScoreSynth: renders a Score to PCM on a General MIDI SoundFont, through a backend (FluidSynth on
// the desktop, TinySoundFont where that is not built). The game's live music and the offline
// measurements go through this one path, so what is measured is what is heard. Not thread-safe:
// one thread renders at a time (the sound device's, or a tool's).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_tuning.h"
#include "platform/audio/music_mix.h"
#include "platform/audio/score.h"
#include "platform/audio/score_voices.h"

namespace engine {

/// The backend the game plays its music on in this build (the BRICKSHOT_MUSIC_SYNTH option).
SynthBackend DefaultSynthBackend();

class ScoreSynth {
 public:
  /// Loads the SoundFont (about 25 ms for a small General MIDI font); null with the reason in
  /// `error` when the file is missing, is not a SoundFont or the synthesizer cannot start.
  static std::unique_ptr<ScoreSynth> Load(const std::string& soundFontPath, std::string* error,
                                          int sampleRate = audio_tuning::kMixRate);
  /// The same on a chosen backend (the comparisons and their tests).
  static std::unique_ptr<ScoreSynth> Load(SynthBackend backend, const std::string& soundFontPath, std::string* error,
                                          int sampleRate = audio_tuning::kMixRate);
  ~ScoreSynth();
  ScoreSynth(const ScoreSynth&) = delete;
  ScoreSynth& operator=(const ScoreSynth&) = delete;

  /// Silences whatever was sounding and sets up the score's instruments from its start.
  void Start(std::shared_ptr<const Score> score);
  /// Silences at once (no tail) and forgets the score.
  void Stop();

  /// Writes `frames` interleaved stereo frames: the score faded in over its first few
  /// milliseconds and out over its last ones (so its end joins any start without a click), at
  /// its gain and under a soft ceiling below -1 dBFS; silence once it has ended or with none.
  void Render(float* stereo, int frames);

  /// True once the score has played to its end (or none was started).
  bool finished() const { return !score_ || position_ >= end_; }
  /// Frames rendered since the start.
  std::int64_t position() const { return position_; }
  int sampleRate() const { return sampleRate_; }

 private:
  ScoreSynth(std::unique_ptr<ScoreVoices> voices, int sampleRate);
  void Post(float* stereo, int frames);

  std::unique_ptr<ScoreVoices> voices_;
  int sampleRate_;
  MusicMix mix_;
  std::shared_ptr<const Score> score_;
  std::vector<ScoreEvent> events_;
  std::size_t next_ = 0;
  std::int64_t position_ = 0;
  std::int64_t end_ = 0;
  static constexpr int kBlock = ScoreVoices::kBlock;
  std::array<float, kBlock * 2> block_{};
  int blockLeft_ = 0;  ///< frames of block_ not handed out yet
};

/// The score's first `seconds` (all of it when `seconds` is not positive or longer) rendered
/// the way the sound device plays it, as interleaved stereo.
std::vector<float> RenderScore(ScoreSynth& synth, std::shared_ptr<const Score> score, double seconds = 0.0);

}  // namespace engine
