#include "platform/audio/room_reverb.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Delay lengths at 44.1 kHz, mutually prime so the echoes do not pile up on one period.
constexpr std::array<int, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kPassFrames = {556, 441, 341, 225};
constexpr int kRightSpread = 23;
constexpr float kPassFeedback = 0.5f;
// A room of 0..1 maps to combs that ring from short to long without running away.
constexpr double kRoomScale = 0.28, kRoomOffset = 0.7, kDampScale = 0.4;
// The combs sum eight copies of the input: scaled down going in and back up coming out.
constexpr float kInputGain = 0.015f, kWetScale = 3.0f;

std::size_t Scaled(int frames, int sampleRate) {
  return static_cast<std::size_t>(std::max(1L, std::lround(static_cast<double>(frames) * sampleRate / 44100.0)));
}
}  // namespace

RoomReverb::RoomReverb(int sampleRate, double room, double damp, double width, double level)
    : feedback_(static_cast<float>(room * kRoomScale + kRoomOffset)),
      damp_(static_cast<float>(damp * kDampScale)),
      wet1_(static_cast<float>(level * kWetScale * (width / 2 + 0.5))),
      wet2_(static_cast<float>(level * kWetScale * ((1 - width) / 2))) {
  for (std::size_t s = 0; s < sides_.size(); ++s) {
    const int spread = s == 0 ? 0 : kRightSpread;
    for (std::size_t i = 0; i < kCombFrames.size(); ++i) sides_[s].combs[i].line.resize(Scaled(kCombFrames[i] + spread, sampleRate));
    for (std::size_t i = 0; i < kPassFrames.size(); ++i) sides_[s].passes[i].line.resize(Scaled(kPassFrames[i] + spread, sampleRate));
  }
}

void RoomReverb::Clear() {
  for (Side& side : sides_) {
    for (Comb& c : side.combs) std::fill(c.line.begin(), c.line.end(), 0.0f), c.at = 0, c.low = 0.0f;
    for (AllPass& p : side.passes) std::fill(p.line.begin(), p.line.end(), 0.0f), p.at = 0;
  }
}

float RoomReverb::Run(Side& side, float in) const {
  float sum = 0.0f;
  for (Comb& c : side.combs) {
    const float delayed = c.line[c.at];
    c.low = delayed * (1.0f - damp_) + c.low * damp_;
    c.line[c.at] = in + c.low * feedback_;
    c.at = c.at + 1 == c.line.size() ? 0 : c.at + 1;
    sum += delayed;
  }
  for (AllPass& p : side.passes) {
    const float delayed = p.line[p.at];
    p.line[p.at] = sum + delayed * kPassFeedback;
    p.at = p.at + 1 == p.line.size() ? 0 : p.at + 1;
    sum = delayed - sum;
  }
  return sum;
}

void RoomReverb::Process(const float* input, float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    const float in = input[i] * kInputGain;
    const float l = Run(sides_[0], in), r = Run(sides_[1], in);
    out[2 * i] += l * wet1_ + r * wet2_;
    out[2 * i + 1] += r * wet1_ + l * wet2_;
  }
}

}  // namespace engine
