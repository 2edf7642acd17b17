/*
 * Computes mono samples from formulas: an oscillator scaled by volume and envelope gives one tone,
 * and tones added at their start times give a loop of fixed length. Render carries the phase and
 * noise state in local variables, so nothing survives between calls. RenderLoop renders each note
 * separately and folds what passes the end back to the start; the clip makers wrap these results.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/check.h"

namespace engine::synth {
namespace {
// Rounds up, so any positive length gives at least one frame; zero or less gives none.
std::size_t FramesFor(float seconds, int sampleRate) {
  return seconds > 0.0f ? static_cast<std::size_t>(std::ceil(static_cast<double>(seconds) * sampleRate)) : 0;
}

// A square from its odd harmonics below the Nyquist frequency: the naive one (a jump between
// +1 and -1) puts energy above it, which folds back as inharmonic whine. The sum rings about
// 18 % over its plateau at the jumps (Gibbs), so it is scaled to peak near 1.
constexpr double kSquareNyquistShare = 0.45;
constexpr int kSquareMaxHarmonic = 199;
constexpr double kSquareScale = 0.84 * 4.0 / std::numbers::pi;

float SquareAt(double phase, double hz, int sampleRate) {
  double sum = 0.0;
  // At 44100 Hz the limit is 19845 Hz, so a 440 Hz tone sums harmonics 1 to 45 (19800 Hz). The
  // fixed cap bounds the cost of low notes.
  for (int k = 1; k <= kSquareMaxHarmonic && k * hz < kSquareNyquistShare * sampleRate; k += 2)
    sum += std::sin(2.0 * std::numbers::pi * k * phase) / k;
  return static_cast<float>(kSquareScale * sum);
}

// Expects phase in [0, 1), which the triangle and saw formulas rely on. Noise ignores it and
// advances `noise` in place.
float WaveAt(Wave wave, double phase, double hz, int sampleRate, std::uint32_t& noise) {
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Wave::Square: return SquareAt(phase, hz, sampleRate);
    case Wave::Triangle: return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
    case Wave::Noise:
      // xorshift32: cheap, and the same seed gives the same hiss on every run
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0.0f;
}
}  // namespace

// Twelve notes double the frequency, so 81 gives 880 Hz; fractional notes fall in between.
float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// With the default shape, t = 0.03 is halfway through the decay: 1 - 0.3 * 0.5 = 0.85. A stage of
// zero length is skipped by its comparison, so nothing divides by zero.
float EnvelopeLevel(const Envelope& e, float duration, float t) {
  auto held = [&e](float at) {
    if (at < 0.0f) return 0.0f;
    if (at < e.attack) return at / e.attack;
    at -= e.attack;
    if (at < e.decay) return 1.0f - (1.0f - e.sustain) * (at / e.decay);
    return e.sustain;
  };
  if (t < duration) return held(t);
  float r = t - duration;
  if (r >= e.release) return 0.0f;
  // Fades from the level actually reached, so a note released halfway through its attack starts
  // its fade at 0.5 instead of jumping to sustain.
  return held(duration) * (1.0f - r / e.release);
}

std::vector<float> Render(const Tone& tone, int sampleRate) {
  if (!ENGINE_CHECK(sampleRate > 0, "synth sample rate must be positive")) return {};
  const float duration = std::max(tone.duration, 0.0f);
  const float release = std::max(tone.envelope.release, 0.0f);
  std::vector<float> out(FramesFor(duration + release, sampleRate));
  const float endHz = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
  // Xorshift never leaves zero, so a zero seed would give a constant instead of noise.
  std::uint32_t noise = tone.seed != 0 ? tone.seed : 1;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(static_cast<double>(i) / sampleRate);
    float slide = duration > 0.0f ? std::min(t / duration, 1.0f) : 1.0f;
    // Linear in Hz: from 440 to 880 over one second, 0.25 s gives 550. The release stays at the
    // end frequency.
    float hz = tone.frequency + (endHz - tone.frequency) * slide;
    out[i] = WaveAt(tone.wave, phase, hz, sampleRate, noise) * tone.volume * EnvelopeLevel(tone.envelope, duration, t);
    // Phase is accumulated rather than computed as time times frequency, so a slide changes pitch
    // without jumps in the wave.
    phase += static_cast<double>(hz) / sampleRate;
    phase -= std::floor(phase);
  }
  return out;
}

// `src` must not view `dst`, whose storage may move on resize. A start beyond the end leaves
// silence between.
void MixInto(std::vector<float>& dst, std::span<const float> src, std::size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

std::vector<float> RenderLoop(std::span<const Note> notes, float length, int sampleRate) {
  if (!ENGINE_CHECK(sampleRate > 0 && length > 0.0f, "synth loop needs a positive rate and length")) return {};
  const std::size_t frames = FramesFor(length, sampleRate);
  std::vector<float> out(frames, 0.0f);
  for (const Note& note : notes) {
    std::vector<float> tone = Render(note.tone, sampleRate);
    auto start = static_cast<std::size_t>(std::lround(std::max(note.start, 0.0f) * sampleRate));
    // With 100 frames, a 30-frame tone starting at 90 fills 90 to 99, then 0 to 19. Tones longer
    // than the loop wrap repeatedly and add onto themselves.
    for (std::size_t i = 0; i < tone.size(); ++i) out[(start + i) % frames] += tone[i];
  }
  return out;
}

AudioClipPtr ToClip(std::string name, std::span<const float> mono, int sampleRate) {
  return std::make_shared<const AudioClip>(AudioClip::FromFloat(std::move(name), sampleRate, 1, mono));
}

AudioClipPtr MakeTone(std::string name, const Tone& tone, int sampleRate) {
  return ToClip(std::move(name), Render(tone, sampleRate), sampleRate);
}

AudioClipPtr MakeLoop(std::string name, std::span<const Note> notes, float length, int sampleRate) {
  return ToClip(std::move(name), RenderLoop(notes, length, sampleRate), sampleRate);
}

}  // namespace engine::synth
