/*
 * Walks the output frames one by one, maps each to a fractional position in the clip and blends
 * the two clip frames around it, so rate and pitch are handled in a single step.
 */
#include "platform/audio/resample.h"

#include <algorithm>
#include <cmath>

#include "platform/core/check.h"

namespace engine {

std::vector<std::int16_t> ResampleToStereo(const AudioClip& clip, int outRate, double pitch) {
  if (!ENGINE_CHECK(outRate > 0 && pitch > 0.0, "resample needs a positive rate and pitch")) return {};
  const std::size_t inFrames = clip.samples().size() / static_cast<std::size_t>(clip.channels());
  if (inFrames == 0) return {};  // also a score clip: a synthesizer plays those
  // Clip frames advanced per output frame.
  const double step = clip.sampleRate() * pitch / outRate;
  // Rounded up so a partial last step still gets a frame: 3 clip frames at step 2 give 2, at
  // positions 0 and 2.
  const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(inFrames) / step));
  const int right = clip.channels() == 2 ? 1 : 0;
  std::vector<std::int16_t> out(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * step;
    auto f0 = static_cast<std::size_t>(pos);
    auto frac = static_cast<float>(pos - static_cast<double>(f0));
    std::size_t f1 = std::min(f0 + 1, inFrames - 1);  // hold the last frame rather than fade to 0
    for (int c = 0; c < 2; ++c) {
      int ch = c == 0 ? 0 : right;
      float a = clip.SampleAt(f0, ch);
      float b = clip.SampleAt(f1, ch);
      float v = a + (b - a) * frac;
      // Full scale 1.0 becomes 32768, one more than 16 bits hold, so the clamp comes before the
      // narrowing.
      out[i * 2 + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(std::lround(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
    }
  }
  return out;
}

}  // namespace engine
