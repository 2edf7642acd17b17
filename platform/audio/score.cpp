/*
 * Places notes on the frame grid by rounding each time from the score's top, so rounding errors do
 * not add up; both functions share one end frame.
 */
#include "platform/audio/score.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int64_t ScoreFrames(const Score& score, int sampleRate) {
  // The negated test also turns away a NaN length.
  if (sampleRate <= 0 || !(score.seconds() > 0.0)) return 0;
  return static_cast<std::int64_t>(std::llround(score.seconds() * sampleRate));
}

std::vector<ScoreEvent> ScoreEvents(const Score& score, int sampleRate) {
  const std::int64_t end = ScoreFrames(score, sampleRate);
  const double framesPerBeat = score.secondsPerBeat() * sampleRate;
  std::vector<ScoreEvent> events;
  events.reserve(score.notes.size() * 2);
  for (const ScoreNote& n : score.notes) {
    if (n.channel > 15 || n.velocity == 0) continue;
    const auto on = static_cast<std::int64_t>(std::llround(std::max(n.beat, 0.0f) * framesPerBeat));
    if (on >= end) continue;
    auto off = static_cast<std::int64_t>(std::llround((std::max(n.beat, 0.0f) + std::max(n.length, 0.0f)) * framesPerBeat));
    // Even a zero-length note lasts one frame; on < end keeps the clamp's bounds in order.
    off = std::clamp(off, on + 1, end);
    events.push_back({on, true, n.channel, n.key, n.velocity});
    events.push_back({off, false, n.channel, n.key, 0});
  }
  // Stable, so a chord's notes keep their written order.
  std::stable_sort(events.begin(), events.end(), [](const ScoreEvent& a, const ScoreEvent& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    return !a.on && b.on;
  });
  return events;
}

}  // namespace engine
