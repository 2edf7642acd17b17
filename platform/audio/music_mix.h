// MusicMix: the master chain a rendered score goes through before its gain and ceiling. A
// high-pass under the bass's lowest notes takes out the sub-bass small speakers cannot play
// (and with it any DC offset), leaving the headroom to the bass they can; a shelf above 2 kHz
// gives the mix presence. Deterministic: the same input from a Reset gives the same output.
#pragma once
#include <array>

#include "platform/audio/biquad.h"

namespace engine {

class MusicMix {
 public:
  explicit MusicMix(int sampleRate);
  /// Forgets the sound before (a new score starts from silence).
  void Reset();
  /// Filters `frames` interleaved stereo frames in place.
  void Process(float* stereo, int frames);

 private:
  struct Channel {
    std::array<Biquad, 3> stages;
  };
  std::array<Channel, 2> channels_;
};

}  // namespace engine
