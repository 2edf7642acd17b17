// RoomChorus: the chorus for a synthesizer that has none of its own: a few copies of the send,
// each on a delay swept slowly by its own phase of one low-frequency wave, spread across the two
// sides. Deterministic, no allocation after construction.
#pragma once
#include <vector>

namespace engine {

class RoomChorus {
 public:
  /// `voices` copies, `level` their gain, `speedHz` the sweep, `depthMs` its width.
  RoomChorus(int sampleRate, int voices, double level, double speedHz, double depthMs);
  /// Empties the delay line and starts the sweep again.
  void Clear();
  /// Adds the chorus of `input` (mono, `frames` long) into interleaved stereo `out`.
  void Process(const float* input, float* out, int frames);

 private:
  std::vector<float> line_;
  std::size_t at_ = 0;
  int voices_;
  float level_;
  double step_;    // sweep phase per frame, radians
  double phase_ = 0.0;
  double centre_;  // frames
  double depth_;   // frames either side of the centre
};

}  // namespace engine
