// FrameClock: what each headless frame costs in CPU time, without the thread's CPU clock around
// every frame: that clock is a system call (no vDSO for it), and two a frame were about a quarter
// of a simulated game. Each frame is timed by the processor's time-stamp counter (the monotonic
// clock where there is none); every kGroup frames one reading of the CPU and monotonic clocks
// turns the counts into milliseconds and says how much of that wall time was this thread's, and
// the group's CPU time is shared out over its frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/headless/frame_cost.h"

namespace headless {

/// Shares `cpuMs`, the CPU time of a span whose wall time is `spanMs`, over the frames in it
/// (`wallMs`, each frame's wall time; the rest of the span ran between frames) and adds them to
/// `cost`. While the thread kept its core (CPU about the wall time) each frame costs its wall
/// time. Otherwise the thread waited somewhere: frames no longer than twice the group's median
/// are taken as whole, and the CPU time left goes to the longer ones, never more than their
/// wall time.
void ShareFrameCpu(const std::vector<double>& wallMs, double spanMs, double cpuMs, FrameCost* cost);

class FrameClock {
 public:
  static constexpr std::size_t kGroup = 8;
  /// Starts measuring into `cost`, or stops (null) after adding the frames measured so far.
  void Measure(FrameCost* cost);
  bool measuring() const { return cost_ != nullptr; }
  /// Around one frame.
  void FrameStart();
  void FrameEnd();

 private:
  void Flush();
  FrameCost* cost_ = nullptr;
  std::vector<double> ticks_;  // the group's frames, in counts of the frame clock
  std::uint64_t frameStart_ = 0;
  std::uint64_t spanTicks_ = 0;            // the current group's start, on the frame clock
  double spanCpuMs_ = 0, spanWallMs_ = 0;  // and on the CPU and monotonic clocks
};

}  // namespace headless
