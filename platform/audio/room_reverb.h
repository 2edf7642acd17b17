// RoomReverb: a stereo room for a synthesizer that has none of its own: eight damped combs in
// parallel then four all-passes per side, the right side's delays a little longer so the two
// decorrelate. Deterministic, no allocation after construction.
#pragma once
#include <array>
#include <vector>

namespace engine {

class RoomReverb {
 public:
  /// `room` and `damp` 0..1, `width` 0..1, `level` the wet gain.
  RoomReverb(int sampleRate, double room, double damp, double width, double level);
  /// Empties every delay line: nothing of the sound before rings on.
  void Clear();
  /// Adds the room's answer to `input` (mono, `frames` long) into interleaved stereo `out`.
  void Process(const float* input, float* out, int frames);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float low = 0.0f;  // the damping filter's memory
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  struct Side {
    std::array<Comb, 8> combs;
    std::array<AllPass, 4> passes;
  };
  float Run(Side& side, float in) const;

  std::array<Side, 2> sides_;
  float feedback_, damp_, wet1_, wet2_;
};

}  // namespace engine
