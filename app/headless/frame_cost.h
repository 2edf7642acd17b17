// FrameCost: what the frames of a run cost in CPU time, kept as a count, a sum, a maximum and a
// histogram of fixed size, so it can be merged across games and processes and still give
// percentiles (to within one bucket, 19 % wide).
#pragma once
#include <array>
#include <cmath>

namespace headless {

struct FrameCost {
  /// Bucket i holds frames from kFirstMs * kStep^(i-1) to kFirstMs * kStep^i; bucket 0 those
  /// below kFirstMs, the last those above the rest.
  static constexpr double kFirstMs = 0.001;
  static constexpr double kStep = 1.189207115002721;  // 2^(1/4): four buckets an octave
  static constexpr int kBuckets = 80;                 // up to about a second

  long long frames = 0;
  double totalMs = 0;
  double maxMs = 0;
  std::array<int, kBuckets> buckets{};

  void Add(double ms) {
    ++frames;
    totalMs += ms;
    if (ms > maxMs) maxMs = ms;
    int b = ms < kFirstMs ? 0 : 1 + static_cast<int>(std::floor(std::log(ms / kFirstMs) / std::log(kStep)));
    if (b >= kBuckets) b = kBuckets - 1;
    ++buckets[static_cast<std::size_t>(b)];
  }
  void Merge(const FrameCost& o) {
    frames += o.frames;
    totalMs += o.totalMs;
    if (o.maxMs > maxMs) maxMs = o.maxMs;
    for (int i = 0; i < kBuckets; ++i) buckets[static_cast<std::size_t>(i)] += o.buckets[static_cast<std::size_t>(i)];
  }
  double MeanMs() const { return frames > 0 ? totalMs / static_cast<double>(frames) : 0; }
  /// The cost that a fraction q (0..1) of the frames stay within: the middle of its bucket,
  /// never above the maximum (which the last, open bucket gives).
  double QuantileMs(double q) const {
    if (frames == 0) return 0;
    const double rank = std::ceil(q * static_cast<double>(frames));
    long long seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
      seen += buckets[static_cast<std::size_t>(i)];
      if (static_cast<double>(seen) >= rank && seen > 0) {
        if (i == kBuckets - 1) return maxMs;  // the last bucket has no upper edge
        const double mid = i == 0 ? kFirstMs / 2 : kFirstMs * std::pow(kStep, i - 0.5);
        return mid < maxMs ? mid : maxMs;
      }
    }
    return maxMs;
  }
};

}  // namespace headless
