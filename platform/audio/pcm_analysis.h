// Measurements of rendered sound (interleaved stereo floats in [-1, 1]): levels, gaps, and
// whether two pieces join without a click. Used by the music report and the music tests.
#pragma once
#include <span>

namespace engine::pcm {

/// Decibels relative to full scale; -inf for 0.
double ToDb(double linear);
/// Highest absolute sample, dBFS.
double PeakDb(std::span<const float> stereo);
/// Root mean square over both channels, dBFS.
double RmsDb(std::span<const float> stereo);
/// Integrated loudness after ITU-R BS.1770 (K-weighting, 400 ms blocks, absolute gate at
/// -70 LUFS and relative gate 10 LU below), LUFS; -inf for silence.
double Loudness(std::span<const float> stereo, int sampleRate);
/// Longest stretch, in seconds, where every 10 ms window stays below `threshold` (default
/// -60 dBFS).
double LongestSilence(std::span<const float> stereo, int sampleRate, float threshold = 0.001f);

/// The step between the last frame of `tail` and the first of `head`, beside the largest step
/// within `around` frames on either side of the join. A click is a join step that stands out.
struct Seam {
  double joinStep = 0;    ///< absolute change across the join, largest of the two channels
  double nearbyStep = 0;  ///< largest absolute change between neighbouring frames around it
  /// True when the join is no steeper than the sound around it, or below -60 dBFS.
  bool clean() const { return joinStep <= nearbyStep || joinStep < 0.001; }
};
Seam MeasureSeam(std::span<const float> tail, std::span<const float> head, int around);

}  // namespace engine::pcm
