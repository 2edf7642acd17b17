#include "platform/audio/music_mix.h"

#include "platform/audio/audio_tuning.h"

namespace engine {
namespace tune = audio_tuning;

MusicMix::MusicMix(int sampleRate) {
  const double rate = sampleRate;
  for (Channel& c : channels_) {
    // Two Butterworth sections: a fourth-order high-pass, steep enough to clear the sub-bass
    // without thinning the bass notes above it.
    c.stages = {Biquad::HighPass(tune::kMixHighPassHz, rate, 0.5412), Biquad::HighPass(tune::kMixHighPassHz, rate, 1.3066),
                Biquad::HighShelf(tune::kMixPresenceHz, rate, tune::kMixPresenceDb)};
  }
}

void MusicMix::Reset() {
  for (Channel& c : channels_)
    for (Biquad& b : c.stages) b.Clear();
}

void MusicMix::Process(float* stereo, int frames) {
  for (int i = 0; i < frames; ++i) {
    for (std::size_t ch = 0; ch < 2; ++ch) {
      double v = stereo[2 * i + static_cast<int>(ch)];
      for (Biquad& b : channels_[ch].stages) v = b.Step(v);
      stereo[2 * i + static_cast<int>(ch)] = static_cast<float>(v);
    }
  }
}

}  // namespace engine
