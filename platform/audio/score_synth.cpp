/*
 * Turns a score into interleaved stereo by feeding its note events to a voice backend one fixed
 * block at a time. Start sets up the channels, the event list and the end frame; Render then sends
 * the due events, has the block sounded and finished by Post, and hands it out in whatever slices
 * the caller asks for. position_ counts frames handed out, and blockLeft_ how much of the current
 * block is still owed.
 */
#include "platform/audio/score_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/check.h"

namespace engine {
namespace tune = audio_tuning;

namespace {
// Soft ceiling: unchanged up to the knee, then bent smoothly so no sample reaches the ceiling.
float Ceiling(float x) {
  const float k = tune::kScoreKnee, c = tune::kScoreCeiling;
  const float a = std::abs(x);
  if (a <= k) return x;
  // tanh has slope 1 at zero, so the curve leaves the knee without a corner; whatever exceeds k is
  // squeezed into the c - k above it.
  const float bent = k + (c - k) * std::tanh((a - k) / (c - k));
  return x < 0 ? -bent : bent;
}
}  // namespace

SynthBackend DefaultSynthBackend() {
#ifdef BRICKSHOT_MUSIC_ON_TINYSOUNDFONT
  return SynthBackend::TinySoundFont;
#else
  return SynthBackend::FluidSynth;
#endif
}

std::unique_ptr<ScoreSynth> ScoreSynth::Load(const std::string& path, std::string* error, int sampleRate) {
  return Load(DefaultSynthBackend(), path, error, sampleRate);
}

std::unique_ptr<ScoreSynth> ScoreSynth::Load(SynthBackend backend, const std::string& path, std::string* error, int sampleRate) {
  if (!ENGINE_CHECK(sampleRate > 0, "score synth sample rate must be positive")) {
    if (error) *error = "bad sample rate";
    return nullptr;
  }
  std::unique_ptr<ScoreVoices> voices = LoadVoices(backend, path, sampleRate, error);
  if (!voices) return nullptr;
  return std::unique_ptr<ScoreSynth>(new ScoreSynth(std::move(voices), sampleRate));
}

ScoreSynth::ScoreSynth(std::unique_ptr<ScoreVoices> voices, int sampleRate)
    : voices_(std::move(voices)), sampleRate_(sampleRate), mix_(sampleRate) {}
ScoreSynth::~ScoreSynth() = default;

void ScoreSynth::Start(std::shared_ptr<const Score> score) {
  voices_->Reset();
  score_ = std::move(score);
  events_.clear();
  next_ = 0;
  position_ = 0;
  end_ = 0;
  blockLeft_ = 0;
  mix_.Reset();
  // With no score the end stays 0 and finished() is true, so Render writes silence.
  if (!score_) return;
  for (const ScorePart& p : score_->parts) {
    if (p.channel < 0 || p.channel > 15) continue;
    voices_->SetPart(p);
  }
  events_ = ScoreEvents(*score_, sampleRate_);
  end_ = ScoreFrames(*score_, sampleRate_);
}

void ScoreSynth::Stop() {
  voices_->Reset();
  score_.reset();
  events_.clear();
  next_ = 0;
  position_ = end_ = 0;
  blockLeft_ = 0;
}

void ScoreSynth::Post(float* out, int frames) {
  mix_.Process(out, frames);
  const double fadeIn = tune::kScoreFadeInSeconds * sampleRate_;
  const double fadeOut = tune::kScoreFadeOutSeconds * sampleRate_;
  const float gain = score_->gain;
  for (int i = 0; i < frames; ++i) {
    // Render calls this only when a fresh block is due, so position_ is still the number of the
    // block's first frame.
    const double at = static_cast<double>(position_ + i);
    double g = gain;
    if (at < fadeIn) g *= at / fadeIn;
    // Zero on the score's last frame and negative where the final block overruns the end; the
    // clamp below keeps those frames silent.
    const double left = static_cast<double>(end_) - 1.0 - at;
    if (left < fadeOut) g *= std::max(left, 0.0) / fadeOut;
    out[2 * i] = Ceiling(static_cast<float>(out[2 * i] * g));
    out[2 * i + 1] = Ceiling(static_cast<float>(out[2 * i + 1] * g));
  }
}

void ScoreSynth::Render(float* out, int frames) {
  int done = 0;
  while (done < frames) {
    if (finished()) {
      std::fill(out + 2 * done, out + 2 * frames, 0.0f);
      return;
    }
    if (blockLeft_ == 0) {
      // Whole blocks of the backend's own size, with the notes of each block sent at its start:
      // the sound is then the same however the caller slices its buffers (at most 1.5 ms early).
      while (next_ < events_.size() && events_[next_].frame < position_ + kBlock) {
        // A note at frame 100 goes out with the block that starts at 64, so 36 frames early.
        const ScoreEvent& e = events_[next_++];
        if (e.on) voices_->NoteOn(e.channel, e.key, e.velocity);
        else voices_->NoteOff(e.channel, e.key);
      }
      voices_->RenderBlock(block_.data());
      Post(block_.data(), kBlock);
      blockLeft_ = kBlock;
    }
    // Asked for 100 frames at a block start, the loop copies 64, renders another block and copies
    // 36; the 28 left over open the next call. The last term stops the count exactly at the
    // score's end.
    const int n = static_cast<int>(std::min<std::int64_t>({blockLeft_, frames - done, end_ - position_}));
    const float* from = block_.data() + 2 * (kBlock - blockLeft_);
    std::copy(from, from + 2 * n, out + 2 * done);
    blockLeft_ -= n;
    position_ += n;
    done += n;
    if (position_ >= end_) voices_->AllSoundsOff();  // the fade has silenced it already
  }
}

std::vector<float> RenderScore(ScoreSynth& synth, std::shared_ptr<const Score> score, double seconds) {
  if (!score) return {};
  std::int64_t frames = ScoreFrames(*score, synth.sampleRate());
  // A render cut short by `seconds` stops without a fade, since the fade-out is tied to the
  // score's own end.
  if (seconds > 0.0)
    frames = std::min<std::int64_t>(frames, static_cast<std::int64_t>(std::llround(seconds * synth.sampleRate())));
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
  synth.Start(std::move(score));
  constexpr int kBlock = 4096;
  for (std::int64_t at = 0; at < frames; at += kBlock) {
    synth.Render(out.data() + at * 2, static_cast<int>(std::min<std::int64_t>(kBlock, frames - at)));
  }
  return out;
}

}  // namespace engine
