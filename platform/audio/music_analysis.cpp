/*
 * Turns rendered interleaved stereo into figures by which tracks can be compared: pitch content
 * per beat, rhythm pattern, long-term spectrum, offset from zero and the likeness of repeated
 * sections. MeasureTrack gathers them for one score, while the comparison functions take results
 * measured earlier. Nothing is kept between calls, so the measurements can run in any order.
 */
#include "platform/audio/music_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

#include "platform/audio/biquad.h"
#include "platform/audio/fft.h"

namespace engine::music_analysis {
namespace {

// Chroma: the sound at a quarter of the rate (pitches up to about 3.5 kHz are all a chord has),
// in frames long enough to part semitones in the bass register.
constexpr int kChromaDecimation = 4;
// At 44100 Hz the reduced rate is 11025 Hz, so a frame lasts about 0.37 s with bins 2.7 Hz apart,
// less than the 3.9 Hz between semitones at 65 Hz. Frames start about 46 ms apart.
constexpr std::size_t kChromaFrame = 4096, kChromaHop = 512;
constexpr double kChromaLowHz = 65.0, kChromaHighHz = 3500.0;
// The spectral floor a partial must stand above: the mean over this many bins either side, or
// over a sixteenth of the bin's frequency (about a semitone) where that is wider.
constexpr std::size_t kChromaFloorBins = 6, kChromaFloorShare = 16;
// Groove: band energies every 256 frames (about 6 ms); onsets are rises of the level in dB,
// from a floor at -60 dB so the hiss of a quiet stretch counts for nothing.
constexpr std::size_t kGrooveHop = 256;
constexpr double kGrooveFloorDb = -60.0;
// Spectrum: frames of 2048, one in every four of the sound (a long-term average needs no more).
constexpr std::size_t kSpectrumFrame = 2048, kSpectrumStride = 4 * kSpectrumFrame;

// Averages left and right, so content in opposite phase cancels. An odd last sample is dropped.
std::vector<double> Mono(std::span<const float> s) {
  std::vector<double> m(s.size() / 2);
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = 0.5 * (static_cast<double>(s[2 * i]) + s[2 * i + 1]);
  return m;
}

// Divides by n, not n - 1, which gives the periodic form suited to an FFT: n = 4 yields 0, 0.5, 1,
// 0.5.
std::vector<double> Hann(std::size_t n) {
  std::vector<double> w(n);
  for (std::size_t i = 0; i < n; ++i) w[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
  return w;
}

// The exact comparison with zero works because BeatChroma adds only amounts clamped at zero, so a
// beat with nothing above the floor stays at exactly 0.
bool Silent(const Chroma& c) {
  return std::all_of(c.begin(), c.end(), [](double v) { return v == 0.0; });
}

// `b` must be at least as long as `a`. A flat or empty input has no variance and gives 0, which
// also avoids dividing by zero.
double Pearson(std::span<const double> a, std::span<const double> b) {
  const double n = static_cast<double>(a.size());
  const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n, mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

std::vector<Chroma> BeatChroma(std::span<const float> stereo, int sampleRate, double secondsPerBeat) {
  if (sampleRate <= 0 || secondsPerBeat <= 0) return {};
  // Down to a quarter of the rate behind a low-pass well under the new Nyquist.
  const double rate = static_cast<double>(sampleRate) / kChromaDecimation;
  std::vector<double> mono = Mono(stereo);
  // Two sections in a row double the slope of one. The copy takes the coefficients but keeps a
  // filter state of its own.
  Biquad lp1 = Biquad::LowPass(kChromaHighHz, sampleRate), lp2 = lp1;
  std::vector<double> low(mono.size() / kChromaDecimation);
  // The filters must see each sample even though one in four is kept. The bound stops at a whole
  // multiple of four: 10 samples give 2 outputs and the loop ends at 8, so the write stays inside
  // `low`.
  for (std::size_t i = 0; i < low.size() * kChromaDecimation; ++i) {
    const double y = lp2.Step(lp1.Step(mono[i]));
    if (i % kChromaDecimation == 0) low[i / kChromaDecimation] = y;
  }
  // Which pitch class each bin of the frame belongs to (-1: outside the range measured).
  std::vector<int> cls(kChromaFrame / 2, -1);
  // Bin 0 is skipped because its frequency is 0, which has no logarithm.
  for (std::size_t k = 1; k < cls.size(); ++k) {
    const double hz = static_cast<double>(k) * rate / kChromaFrame;
    if (hz < kChromaLowHz || hz > kChromaHighHz) continue;
    // MIDI numbering puts 440 Hz at 69 with 12 steps to the octave. At 44100 Hz input, bin 163 is
    // about 438.7 Hz, rounds to 69 and falls in class 9, an A when C is 0.
    const long midi = std::lround(69.0 + 12.0 * std::log2(hz / 440.0));
    cls[k] = static_cast<int>(((midi % 12) + 12) % 12);
  }
  const double totalSeconds = static_cast<double>(mono.size()) / sampleRate;
  // Rounded up so a partial last beat has an entry: 10.2 s at 0.5 s per beat makes 21. Beats that
  // no frame is centred on stay zero.
  std::vector<Chroma> beats(static_cast<std::size_t>(std::ceil(totalSeconds / secondsPerBeat)), Chroma{});
  const std::vector<double> window = Hann(kChromaFrame);
  std::vector<std::complex<double>> buf(kChromaFrame);
  std::vector<double> magnitude(cls.size(), 0.0), running(cls.size(), 0.0);
  for (std::size_t at = 0; at + kChromaFrame <= low.size(); at += kChromaHop) {
    // Assigning a real number also zeroes the imaginary part, which clears what the previous
    // transform left in the buffer.
    for (std::size_t i = 0; i < kChromaFrame; ++i) buf[i] = low[at + i] * window[i];
    fft::Forward(buf);
    // A frame counts wholly for the beat under its middle. At 11025 Hz the frame at 4096 is
    // centred on 0.557 s, so with 0.5 s beats it goes to beat 1.
    const double centre = (static_cast<double>(at) + kChromaFrame / 2.0) / rate;
    const auto beat = static_cast<std::size_t>(centre / secondsPerBeat);
    if (beat >= beats.size()) break;
    // Only what stands above the spectrum around it counts: the partials of notes do, the
    // broad spread of drums and the reverb's wash does not.
    for (std::size_t k = 1; k < cls.size(); ++k) magnitude[k] = std::abs(buf[k]);
    // Running sums give the mean over any range of bins with one subtraction. Element 0 is never
    // written and stays 0, which the lookup at lo - 1 relies on.
    for (std::size_t k = 1; k < cls.size(); ++k) running[k] = running[k - 1] + magnitude[k];
    for (std::size_t k = 1; k < cls.size(); ++k) {
      if (cls[k] < 0) continue;
      // Bin 163 takes 10 bins either side, so its floor is the mean of bins 153 to 173; below bin
      // 112 the fixed 6 applies.
      const std::size_t half = std::max<std::size_t>(kChromaFloorBins, k / kChromaFloorShare);
      // The sizes are unsigned, so k - half is taken only when k is larger; otherwise it would
      // wrap to a huge index.
      const std::size_t lo = std::max<std::size_t>(k > half ? k - half : 1, 1), hi = std::min(k + half, cls.size() - 1);
      const double floor = (running[hi] - running[lo - 1]) / static_cast<double>(hi - lo + 1);
      beats[beat][static_cast<std::size_t>(cls[k])] += std::max(magnitude[k] - floor, 0.0);
    }
  }
  return beats;
}

// Cosine of the angle between the two, so loudness does not matter. Chroma entries from BeatChroma
// are not negative, which keeps the result between 0 and 1; a silent side gives 0.
double Similarity(const Chroma& a, const Chroma& b) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < 12; ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// Compares beats at the same position and ignores the longer run's surplus. Pairs with a silent
// side are left out of the mean rather than counted as 0; if no pair remains the result is 0.
double SequenceSimilarity(std::span<const Chroma> a, std::span<const Chroma> b) {
  double sum = 0;
  int n = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (Silent(a[i]) || Silent(b[i])) continue;
    sum += Similarity(a[i], b[i]);
    ++n;
  }
  return n ? sum / n : 0.0;
}

// A plain sum, so louder beats weigh more. Similarity ignores the overall scale, so profiles of
// tracks of different length can still be compared.
Chroma Profile(std::span<const Chroma> beats) {
  Chroma p{};
  for (const Chroma& c : beats)
    for (std::size_t i = 0; i < 12; ++i) p[i] += c[i];
  return p;
}

// Folds the sound onto one pattern of kSteps steps and gives, per band, the average rise in level
// at each step. The pattern is assumed to start at the first sample.
Groove MeasureGroove(std::span<const float> stereo, int sampleRate, double secondsPerBeat) {
  Groove g;
  if (sampleRate <= 0 || secondsPerBeat <= 0) return g;
  const std::vector<double> mono = Mono(stereo);
  std::array<std::array<Biquad, 2>, Groove::kBands> filters{{
      {Biquad::LowPass(150, sampleRate), Biquad::LowPass(150, sampleRate)},
      {Biquad::HighPass(300, sampleRate), Biquad::LowPass(2500, sampleRate)},
      {Biquad::HighPass(5000, sampleRate), Biquad::HighPass(5000, sampleRate)},
  }};
  std::array<std::array<int, Groove::kSteps>, Groove::kBands> counts{};
  // kSteps covers four beats, so it has to be a multiple of four for the integer division to come
  // out right.
  const double stepSeconds = secondsPerBeat / (Groove::kSteps / 4);
  for (std::size_t band = 0; band < Groove::kBands; ++band) {
    // Starting from the floor makes a sound that opens loud count as an onset in its first hop.
    double previousDb = kGrooveFloorDb;
    for (std::size_t at = 0; at + kGrooveHop <= mono.size(); at += kGrooveHop) {
      double energy = 0;
      for (std::size_t i = at; i < at + kGrooveHop; ++i) {
        const double y = filters[band][1].Step(filters[band][0].Step(mono[i]));
        energy += y * y;
      }
      // The tiny term keeps the logarithm finite for digital silence, which would come to -300 dB
      // and is then raised to the floor.
      const double db = std::max(10.0 * std::log10(energy / kGrooveHop + 1e-30), kGrooveFloorDb);
      const double rise = std::max(db - previousDb, 0.0);
      previousDb = db;
      // Rounds to the nearest step, so a hop slightly early still counts for its beat: with 0.125
      // s steps, 0.44 s goes to step 4. The remainder folds later repeats onto the first.
      const auto step = static_cast<long>(std::lround(static_cast<double>(at) / sampleRate / stepSeconds)) % Groove::kSteps;
      g.bands[band][static_cast<std::size_t>(step)] += rise;
      ++counts[band][static_cast<std::size_t>(step)];
    }
    // Steps can receive different numbers of hops, so sums are turned into means; a step a short
    // sound never reached is not divided.
    for (std::size_t s = 0; s < Groove::kSteps; ++s)
      if (counts[band][s]) g.bands[band][s] /= counts[band][s];
  }
  return g;
}

// Mean over the bands, from -1 to 1. A band that is flat in either groove adds 0 and so pulls the
// result towards 0.
double Correlation(const Groove& a, const Groove& b) {
  double sum = 0;
  for (std::size_t band = 0; band < Groove::kBands; ++band) sum += Pearson(a.bands[band], b.bands[band]);
  return sum / Groove::kBands;
}

// Yields the power-weighted mean frequency and the shares of power above 5000 Hz and below 60 Hz.
// Silence, or a sound shorter than one frame, leaves the default result.
Spectrum MeasureSpectrum(std::span<const float> stereo, int sampleRate) {
  Spectrum out;
  const std::vector<double> mono = Mono(stereo);
  const std::vector<double> window = Hann(kSpectrumFrame);
  std::vector<double> power(kSpectrumFrame / 2, 0.0);
  std::vector<std::complex<double>> buf(kSpectrumFrame);
  for (std::size_t at = 0; at + kSpectrumFrame <= mono.size(); at += kSpectrumStride) {
    for (std::size_t i = 0; i < kSpectrumFrame; ++i) buf[i] = mono[at + i] * window[i];
    fft::Forward(buf);
    // Powers are added, not complex values, so frames with different phases do not cancel.
    for (std::size_t k = 1; k < power.size(); ++k) power[k] += std::norm(buf[k]);
  }
  double total = 0, moment = 0, above = 0, below = 0;
  // Bin 0, the constant part, is left out; DcOffset measures that. At 44100 Hz bins are 21.5 Hz
  // apart, so the share below 60 Hz comes from bins 1 and 2.
  for (std::size_t k = 1; k < power.size(); ++k) {
    const double hz = static_cast<double>(k) * sampleRate / kSpectrumFrame;
    total += power[k];
    moment += power[k] * hz;
    if (hz > 5000) above += power[k];
    if (hz < 60) below += power[k];
  }
  if (total > 0) out = {moment / total, above / total, below / total};
  return out;
}

// Swings around zero cancel in the signed sums and a constant shift remains. The worse channel is
// reported, so opposite shifts cannot hide each other.
double DcOffset(std::span<const float> stereo) {
  const std::size_t frames = stereo.size() / 2;
  if (frames == 0) return 0;
  double l = 0, r = 0;
  for (std::size_t i = 0; i < frames; ++i) l += stereo[2 * i], r += stereo[2 * i + 1];
  return std::max(std::abs(l), std::abs(r)) / static_cast<double>(frames);
}

TrackFigures MeasureTrack(const Score& score, std::span<const float> stereo, int sampleRate) {
  TrackFigures f;
  f.name = score.name;
  f.tempo = score.tempo;
  f.seconds = static_cast<double>(stereo.size() / 2) / sampleRate;
  f.peakDb = pcm::PeakDb(stereo);
  f.rmsDb = pcm::RmsDb(stereo);
  f.lufs = pcm::Loudness(stereo, sampleRate);
  // A restarted track: its last two seconds, then its first two.
  const std::size_t edge = std::min(stereo.size() / 2, static_cast<std::size_t>(2 * sampleRate)) * 2;
  // `edge` counts samples, not frames: two seconds at 44100 Hz are 176400. A track shorter than
  // that is used whole on both sides.
  std::vector<float> wrap(stereo.end() - static_cast<std::ptrdiff_t>(edge), stereo.end());
  wrap.insert(wrap.end(), stereo.begin(), stereo.begin() + static_cast<std::ptrdiff_t>(edge));
  // The wrapped piece catches a quiet ending that runs on into a quiet opening, which the track
  // alone would show as two shorter gaps.
  f.longestGap = std::max(pcm::LongestSilence(stereo, sampleRate), pcm::LongestSilence(wrap, sampleRate));
  const std::size_t half = wrap.size() / 2;
  f.join = pcm::MeasureSeam(std::span<const float>(wrap.data(), half), std::span<const float>(wrap.data() + half, half),
                            sampleRate / 50);
  f.spectrum = MeasureSpectrum(stereo, sampleRate);
  f.dcOffset = DcOffset(stereo);
  f.groove = MeasureGroove(stereo, sampleRate, score.secondsPerBeat());
  const std::vector<Chroma> beats = BeatChroma(stereo, sampleRate, score.secondsPerBeat());
  f.profile = Profile(beats);
  // Cuts a section's beats out of the track, dropping fractions and clamping to what was rendered:
  // with 60 beats, a section at 56 lasting 8 yields 4. One beyond the end yields an empty run.
  auto run = [&](const ScoreSection& s) {
    const auto from = std::min(beats.size(), static_cast<std::size_t>(std::max(s.beat, 0.0f)));
    const auto to = std::min(beats.size(), from + static_cast<std::size_t>(std::max(s.beats, 0.0f)));
    return std::span<const Chroma>(beats.data() + from, to - from);
  };
  for (const ScoreSection& s : score.sections) {
    // A repriseOf that is negative or past the last section names no section to compare with.
    if (s.repriseOf < 0 || s.repriseOf >= static_cast<int>(score.sections.size())) continue;
    f.reprises.push_back({s.name, SequenceSimilarity(run(score.sections[static_cast<std::size_t>(s.repriseOf)]), run(s))});
  }
  return f;
}

}  // namespace engine::music_analysis
