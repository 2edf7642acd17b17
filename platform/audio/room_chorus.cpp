#include "platform/audio/room_chorus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// The copies sit this far behind the dry sound besides their sweep: a chorus, not an echo.
constexpr double kCentreMs = 12.0;
}  // namespace

RoomChorus::RoomChorus(int sampleRate, int voices, double level, double speedHz, double depthMs)
    : voices_(std::max(voices, 1)),
      level_(static_cast<float>(level / std::max(voices, 1))),
      step_(2.0 * std::numbers::pi * speedHz / sampleRate),
      centre_(kCentreMs * sampleRate / 1000.0),
      depth_(depthMs * sampleRate / 2000.0) {
  line_.assign(static_cast<std::size_t>(std::ceil(centre_ + depth_)) + 4, 0.0f);
}

void RoomChorus::Clear() {
  std::fill(line_.begin(), line_.end(), 0.0f);
  at_ = 0;
  phase_ = 0.0;
}

void RoomChorus::Process(const float* input, float* out, int frames) {
  const std::size_t n = line_.size();
  for (int i = 0; i < frames; ++i) {
    line_[at_] = input[i];
    float left = 0.0f, right = 0.0f;
    for (int v = 0; v < voices_; ++v) {
      const double offset = 2.0 * std::numbers::pi * v / voices_;
      const double delay = centre_ + depth_ * std::sin(phase_ + offset);
      // Linear interpolation between the two frames around the swept delay.
      const double back = static_cast<double>(at_) + static_cast<double>(n) - delay;
      const auto whole = static_cast<std::size_t>(back);
      const auto frac = static_cast<float>(back - static_cast<double>(whole));
      const float a = line_[whole % n], b = line_[(whole + 1) % n];
      const float s = (a + (b - a) * frac) * level_;
      // Copies alternate sides; an odd one out sits in the middle.
      if (voices_ % 2 == 1 && v == voices_ - 1) left += 0.5f * s, right += 0.5f * s;
      else if (v % 2 == 0) left += s;
      else right += s;
    }
    out[2 * i] += left;
    out[2 * i + 1] += right;
    at_ = at_ + 1 == n ? 0 : at_ + 1;
    phase_ += step_;
    if (phase_ > 2.0 * std::numbers::pi) phase_ -= 2.0 * std::numbers::pi;
  }
}

}  // namespace engine
