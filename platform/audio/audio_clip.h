// AudioClip: an immutable piece of sound made by the game's own code: PCM samples, or a score
// (note data) that the device renders while it plays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Score;

class AudioClip {
 public:
  /// 16-bit samples, interleaved left/right when `channels` is 2. A clip given bad arguments
  /// (channels not 1 or 2, rate not positive, a sample count that is not whole frames) is
  /// reported and made empty.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  /// Float samples in [-1, 1] (values outside are clamped), converted to 16 bits.
  static AudioClip FromFloat(std::string name, int sampleRate, int channels, std::span<const float> samples);

  /// A clip played from note data: it holds no samples, its length is the score's and a device
  /// with a synthesizer renders it as it plays (stereo at the mix rate). A null score is
  /// reported and gives an empty clip.
  AudioClip(std::string name, std::shared_ptr<const Score> score);

  const std::string& name() const { return name_; }
  /// Frames per second.
  int sampleRate() const { return sampleRate_; }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  /// Number of frames (one sample per channel each).
  std::size_t frames() const { return frames_; }
  /// Length in seconds.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  /// Interleaved samples (none for a score clip).
  std::span<const std::int16_t> samples() const { return samples_; }
  /// The note data of a score clip; null for PCM.
  const std::shared_ptr<const Score>& score() const { return score_; }
  /// One sample as a float in [-1, 1]; 0 outside the clip.
  float SampleAt(std::size_t frame, int channel) const;
  /// Unique per constructed clip; copies share it (a clip never changes, so they are equal).
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::vector<std::int16_t> samples_;
  std::shared_ptr<const Score> score_;
  std::size_t frames_ = 0;
  std::uint64_t id_ = 0;
};

/// Clips are shared by the sources that play them and by whoever made them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
