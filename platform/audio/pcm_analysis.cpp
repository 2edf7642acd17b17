/*
 * Reduces rendered samples to single figures, with negative infinity standing for silence wherever
 * the result is a level. Peak and RMS are one pass over the samples. Loudness filters each
 * channel, sums their power per frame, averages it over overlapping blocks and then gates those
 * blocks twice. The silence and seam measurements walk windows and frame-to-frame steps instead,
 * and return seconds and linear amplitudes.
 */
#include "platform/audio/pcm_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/biquad.h"

namespace engine::pcm {

double ToDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity(); }

double PeakDb(std::span<const float> s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return ToDb(peak);
}

double RmsDb(std::span<const float> s) {
  if (s.empty()) return ToDb(0.0);
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return ToDb(std::sqrt(sum / static_cast<double>(s.size())));
}

namespace {
// The two stages of the K-weighting filter, designed for any rate.
std::array<Biquad, 2> KWeighting(int rate) {
  const double pi = 3.14159265358979323846;
  auto shelf = [&] {
    const double G = 3.99984385397, Q = 0.7071752369554193, fc = 1681.9744509555319;
    // G is in decibels and A is the square root of the shelf's linear gain, since dividing by 40
    // rather than 20 halves the exponent. Every coefficient is divided by a0, so the filter needs
    // no a0 of its own.
    const double A = std::pow(10.0, G / 40.0), w0 = 2 * pi * fc / rate, alpha = std::sin(w0) / (2 * Q), c = std::cos(w0);
    const double sa = 2 * std::sqrt(A) * alpha;
    const double a0 = (A + 1) - (A - 1) * c + sa;
    return Biquad{A * ((A + 1) + (A - 1) * c + sa) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
                  A * ((A + 1) + (A - 1) * c - sa) / a0, 2 * ((A - 1) - (A + 1) * c) / a0, ((A + 1) - (A - 1) * c - sa) / a0};
  };
  auto highPass = [&] {
    const double Q = 0.5003270373253953, fc = 38.13547087613982;
    const double w0 = 2 * pi * fc / rate, alpha = std::sin(w0) / (2 * Q), c = std::cos(w0), a0 = 1 + alpha;
    return Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  };
  return {shelf(), highPass()};
}
}  // namespace

double Loudness(std::span<const float> s, int rate) {
  const std::size_t frames = s.size() / 2;
  std::vector<double> power(frames, 0.0);  // K-weighted power, both channels summed
  for (int ch = 0; ch < 2; ++ch) {
    // Each channel starts with fresh filters, so the left's memory does not leak into the right.
    std::array<Biquad, 2> k = KWeighting(rate);
    for (std::size_t f = 0; f < frames; ++f) {
      const double y = k[1].Step(k[0].Step(s[f * 2 + static_cast<std::size_t>(ch)]));
      power[f] += y * y;
    }
  }
  // At 48000 Hz a block is 19200 frames and the hop 4800, so neighbouring blocks overlap by three
  // quarters. A tail too short for a whole block is left out.
  const std::size_t block = static_cast<std::size_t>(0.4 * rate), hop = block / 4;
  // A hop of 0 would keep the block loop below from ever advancing.
  if (frames < block || hop == 0) return ToDb(0.0);
  std::vector<double> blocks;
  for (std::size_t at = 0; at + block <= frames; at += hop) {
    double sum = 0.0;
    for (std::size_t f = at; f < at + block; ++f) sum += power[f];
    blocks.push_back(sum / static_cast<double>(block));
  }
  auto lufs = [](double meanPower) { return -0.691 + 10.0 * std::log10(meanPower); };
  // Returns 0 when no block passes the gate, which the callers turn into negative infinity.
  auto gatedMean = [&](double gate) {
    double sum = 0.0;
    std::size_t n = 0;
    for (double b : blocks)
      if (b > 0.0 && lufs(b) > gate) sum += b, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0.0) return ToDb(0.0);
  // The second gate depends on the first result: a mean of -20 LUFS puts it at -30, so quiet
  // passages do not pull the figure down.
  const double relative = gatedMean(lufs(absolute) - 10.0);
  return relative > 0.0 ? lufs(relative) : ToDb(0.0);
}

double LongestSilence(std::span<const float> s, int sampleRate, float threshold) {
  // Counted in samples, and always even, so each window starts on a left sample. The floor of 1
  // keeps the loop moving at rates below 100.
  const std::size_t window = static_cast<std::size_t>(std::max(sampleRate / 100, 1)) * 2;  // 10 ms of stereo
  std::size_t run = 0, longest = 0;
  for (std::size_t at = 0; at < s.size(); at += window) {
    const std::size_t end = std::min(at + window, s.size());
    bool quiet = true;
    for (std::size_t i = at; i < end && quiet; ++i) quiet = std::abs(s[i]) < threshold;
    // One sample at or above the threshold discards the whole window and ends the run.
    run = quiet ? run + (end - at) : 0;
    longest = std::max(longest, run);
  }
  return static_cast<double>(longest) / 2.0 / sampleRate;
}

Seam MeasureSeam(std::span<const float> tail, std::span<const float> head, int around) {
  Seam seam;
  if (tail.size() < 2 || head.size() < 2) return seam;
  const std::size_t t = tail.size() / 2, h = head.size() / 2;
  for (int ch = 0; ch < 2; ++ch) {
    auto at = [&](std::size_t frame) {  // frame of the joined signal
      return frame < t ? tail[frame * 2 + static_cast<std::size_t>(ch)] : head[(frame - t) * 2 + static_cast<std::size_t>(ch)];
    };
    seam.joinStep = std::max(seam.joinStep, static_cast<double>(std::abs(at(t) - at(t - 1))));
    // With t = 100 and around = 4 the steps into frames 96 to 104 are compared. The lower bound is
    // at least 1 because each step reads the frame before it; the upper one stops at the last
    // joined frame.
    const std::size_t from = t > static_cast<std::size_t>(around) ? t - static_cast<std::size_t>(around) : 1;
    const std::size_t to = std::min(t + static_cast<std::size_t>(around), t + h - 1);
    for (std::size_t f = from; f <= to; ++f) {
      // The join's own step is left out, or nearbyStep could never be smaller than joinStep.
      if (f == t) continue;
      seam.nearbyStep = std::max(seam.nearbyStep, static_cast<double>(std::abs(at(f) - at(f - 1))));
    }
  }
  return seam;
}

}  // namespace engine::pcm
