/*
 * Builds clips from 16-bit PCM, float PCM or a score, and reads single samples back as floats.
 * FromFloat converts its input and then goes through the PCM constructor, so both share the same
 * argument checks. Members are filled only after the checks pass, so a rejected clip keeps its
 * name, its id and the header's defaults.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/audio_tuning.h"
#include "platform/audio/score.h"
#include "platform/core/check.h"

namespace engine {
namespace {
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), id_(NextClipId()) {
  // The channel test comes first because the last test divides by `channels`; `&&` stops before a
  // remainder by zero.
  bool ok = ENGINE_CHECK(channels == 1 || channels == 2, "audio clip channels must be 1 or 2") &&
            ENGINE_CHECK(sampleRate > 0, "audio clip sample rate must be positive") &&
            ENGINE_CHECK(samples.size() % static_cast<std::size_t>(channels) == 0, "audio clip samples must be whole frames");
  if (!ok) return;  // stays an empty mono clip at the default rate
  sampleRate_ = sampleRate;
  channels_ = channels;
  samples_ = std::move(samples);
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const Score> score) : name_(std::move(name)), id_(NextClipId()) {
  if (!ENGINE_CHECK(score != nullptr, "a score clip needs a score")) return;
  score_ = std::move(score);
  sampleRate_ = audio_tuning::kMixRate;
  channels_ = 2;
  frames_ = static_cast<std::size_t>(ScoreFrames(*score_, sampleRate_));
}

AudioClip AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::span<const float> samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float v = samples[i];
    if (!(v == v)) v = 0.0f;  // NaN
    // Full scale is 32767 on both sides, so -1 becomes -32767 and 0.5 gives 16383.5, rounded away
    // from zero to 16384.
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  return AudioClip(std::move(name), sampleRate, channels, std::move(pcm));
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
  // The bound comes from `samples_`, not `frames_`: a score clip has a length but no samples, so
  // it reads as 0.
  if (frame >= samples_.size() / static_cast<std::size_t>(channels_) || channel < 0 || channel >= channels_) return 0.0f;
  return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)] / 32768.0f;
}

}  // namespace engine
