/*
 * Renders short sounds with the tone synthesizer and measures the samples: length, peak, zero
 * crossings, spectrum and mixed sums. Typically a test fills a Tone, has Render turn it into raw
 * floats and compares those with values worked out beforehand. The tests share two small measuring
 * helpers and no mutable state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "platform/audio/fft.h"
#include "platform/audio/synth.h"

namespace engine::synth {
namespace {

constexpr int kRate = 8000;

// Counts sign changes between neighbours in [from, to), with zero taken as positive. A sine
// changes sign twice a cycle, so 440 Hz gives about 880 a second.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST(Synth, EveryWaveLastsDurationPlusReleaseAndIsHeard) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
    Tone t{.wave = w, .frequency = 440.0f, .duration = 0.2f, .volume = 0.8f};
    t.envelope.release = 0.1f;
    AudioClipPtr clip = MakeTone("tone", t, kRate);
    SCOPED_TRACE(static_cast<int>(w));
    EXPECT_NEAR(clip->length(), 0.3, 1.0 / kRate);
    EXPECT_EQ(clip->sampleRate(), kRate);
    std::vector<float> s = Render(t, kRate);
    EXPECT_GT(Peak(s), 0.5f);
    EXPECT_LE(Peak(s), 0.8f + 1e-6f);
  }
}

TEST(Synth, SineHasItsFrequencyAndASlideRises) {
  Tone t{.wave = Wave::Sine, .frequency = 440.0f, .duration = 1.0f, .volume = 1.0f};
  t.envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
  std::vector<float> s = Render(t, kRate);
  EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 880, 2);

  t.endFrequency = 880.0f;
  s = Render(t, kRate);
  // A steady rise from 440 to 880 Hz would average 550 Hz in the first half second and 770 Hz in
  // the second: 550 crossings against 770.
  EXPECT_GT(ZeroCrossings(s, s.size() / 2, s.size()), ZeroCrossings(s, 0, s.size() / 2) + 200);
}

// A square's energy that lies off its own harmonic series: what folded back from above the
// Nyquist frequency. A naive square at the coin's pitches puts a few percent there.
TEST(Synth, ASquareKeepsItsEnergyOnItsHarmonics) {
  constexpr int kHiFi = 44100;
  constexpr std::size_t kN = 16384;
  for (float key : {83.0f, 88.0f, 96.0f}) {
    const float hz = MidiToHz(key);
    Tone t{.wave = Wave::Square, .frequency = hz, .duration = 0.6f, .volume = 0.5f};
    t.envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
    const std::vector<float> s = Render(t, kHiFi);
    ASSERT_GE(s.size(), kN);
    std::vector<std::complex<double>> bins(kN);
    // A Hann window fades both ends of the block to zero; without it a pitch that does not fill
    // the block with whole cycles would smear over distant bins and count as folded energy.
    for (std::size_t i = 0; i < kN; ++i)
      bins[i] = s[i] * (0.5 - 0.5 * std::cos(2 * 3.14159265358979 * static_cast<double>(i) / kN));
    fft::Forward(bins);
    double total = 0, off = 0;
    for (std::size_t k = 1; k < kN / 2; ++k) {
      const double f = static_cast<double>(k) * kHiFi / kN, p = std::norm(bins[k]);
      // A square has odd harmonics only. For key 83, about 988 Hz, a bin at 3000 Hz is nearest to
      // harmonic 3 at 2963 Hz but 37 Hz away from it, so it counts as off the series.
      const double harmonic = std::round(f / hz);
      const bool onSeries = static_cast<int>(harmonic) % 2 == 1 && std::abs(f - harmonic * hz) < 20.0;
      total += p;
      if (!onSeries) off += p;
    }
    EXPECT_LT(off / total, 0.001) << "key " << key;
  }
}

TEST(Synth, EnvelopeShape) {
  Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  // The note is held for 0.5 s: 0.15 s is halfway down the decay from 1 to 0.5, and 0.6 s halfway
  // down the release from 0.5 to 0.
  const struct {
    float t, level;
  } points[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f},
                {0.3f, 0.5f}, {0.6f, 0.25f}, {0.7f, 0.0f}, {5.0f, 0.0f}};
  for (auto p : points) EXPECT_NEAR(EnvelopeLevel(e, 0.5f, p.t), p.level, 1e-5f) << "t = " << p.t;
  // Released during the attack: falls from the level it reached, not from full.
  EXPECT_NEAR(EnvelopeLevel(e, 0.05f, 0.15f), 0.25f, 1e-5f);
}

TEST(Synth, NoiseIsRepeatableBySeed) {
  Tone t{.wave = Wave::Noise, .duration = 0.05f};
  std::vector<float> a = Render(t, kRate), b = Render(t, kRate);
  EXPECT_EQ(a, b);
  t.seed = 7;
  EXPECT_NE(Render(t, kRate), a);
}

TEST(Synth, LoopHasExactLengthAndWrapsTails) {
  Tone beep{.wave = Wave::Square, .frequency = 220.0f, .duration = 0.2f, .volume = 0.5f};
  beep.envelope.release = 0.1f;
  const Note notes[] = {{0.0f, beep}, {0.9f, beep}};  // the second runs 0.2 s past the end
  std::vector<float> loop = RenderLoop(notes, 1.0f, kRate);
  ASSERT_EQ(loop.size(), static_cast<std::size_t>(kRate));
  std::vector<float> alone = Render(beep, kRate);
  // At 0.05 s both the first note and the wrapped tail of the second sound.
  std::size_t at = kRate / 20;
  // The second beep starts at 0.9 s, so at 1.05 s, wrapped to 0.05 s, it is 0.15 s in: sample 400
  // + 800 of the beep alone.
  EXPECT_FLOAT_EQ(loop[at], alone[at] + alone[at + kRate / 10]);
  // Silence between the notes.
  EXPECT_EQ(Peak(std::vector<float>(loop.begin() + kRate * 4 / 10, loop.begin() + kRate * 8 / 10)), 0.0f);
  EXPECT_NEAR(MakeLoop("music", notes, 1.0f, kRate)->length(), 1.0, 1e-9);
}

TEST(Synth, MixIntoAddsAndGrows) {
  std::vector<float> dst = {1.0f, 1.0f};
  const float src[] = {0.5f, 0.5f, 0.5f};
  // Offset 1 and gain 2: each 0.5 adds 1.0, first onto the old second sample, then twice past the
  // old end, where the buffer grows.
  MixInto(dst, src, 1, 2.0f);
  EXPECT_EQ(dst, (std::vector<float>{1.0f, 2.0f, 1.0f, 1.0f}));
}

TEST(Synth, MidiNotes) {
  EXPECT_FLOAT_EQ(MidiToHz(69), 440.0f);
  EXPECT_FLOAT_EQ(MidiToHz(57), 220.0f);
  EXPECT_NEAR(MidiToHz(60), 261.626f, 1e-3f);
}

}  // namespace
}  // namespace engine::synth
