// AudioReport: what a desktop run measures of its sound, for the audio budget: the main thread's
// time in the audio layer per drawn frame (the worst, and how many frames went over 1 ms), and
// how long after the first drawn frame the music was first heard. Written with --audio-report.
#pragma once
#include <chrono>
#include <string>

namespace engine {
class AudioDevice;
}

namespace desktop {

class AudioReport {
 public:
  /// After each real-time frame: takes the frame's audio time.
  void FrameDone();
  /// Frames run by a script step are not real-time frames: their audio time is dropped.
  void Discard();
  void FirstFrameDrawn();
  /// Writes the figures as one JSON object; false when the file cannot be written.
  bool Write(const std::string& path, const engine::AudioDevice& device, double runSeconds) const;

 private:
  long long frames_ = 0;
  long long framesOverBudget_ = 0;
  double worstMs_ = 0;
  double totalMs_ = 0;
  std::chrono::steady_clock::time_point firstFrame_{};
};

}  // namespace desktop
