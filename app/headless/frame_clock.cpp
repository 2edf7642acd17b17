/*
 * Measures frames in cheap ticks and converts them a group at a time. Measure opens a span,
 * FrameStart and FrameEnd collect tick counts, and Flush scales them to milliseconds, lets
 * ShareFrameCpu spread the thread's CPU time over them, and opens the next span.
 */
#include "app/headless/frame_clock.h"

#include <time.h>

#include <algorithm>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace headless {

namespace {

double ClockMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The frame clock: the time-stamp counter (a few cycles, constant rate on every processor this
// runs on), or nanoseconds of the monotonic clock.
std::uint64_t Ticks() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u + static_cast<std::uint64_t>(ts.tv_nsec);
#endif
}

// CPU within this share of the wall time: the thread kept its core.
constexpr double kKeptCore = 0.95;

}  // namespace

void ShareFrameCpu(const std::vector<double>& wallMs, double spanMs, double cpuMs, FrameCost* cost) {
  if (wallMs.empty()) return;
  // With 9.6 ms of CPU in a 10 ms span, each frame is scaled by 0.96.
  if (cpuMs >= kKeptCore * spanMs) {
    const double scale = spanMs > 0 ? std::min(cpuMs / spanMs, 1.0) : 1.0;
    for (double w : wallMs) cost->Add(w * scale);
    return;
  }
  std::vector<double> sorted = wallMs;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
  // Frames of seven times 1 ms and once 9 ms, span 16, CPU 10: the limit is 2 ms, the short frames
  // keep their 7 ms, and the long one gets the remaining 3.
  const double whole = 2 * sorted[sorted.size() / 2];
  double framesMs = 0, wholeMs = 0, longMs = 0;
  for (double w : wallMs) {
    framesMs += w;
    (w <= whole ? wholeMs : longMs) += w;
  }
  // What ran between frames is taken as whole too.
  const double between = std::max(spanMs - framesMs, 0.0);
  const double left = std::max(cpuMs - wholeMs - between, 0.0);
  const double scale = longMs > 0 ? std::min(left / longMs, 1.0) : 0.0;
  for (double w : wallMs) cost->Add(w <= whole ? w : w * scale);
}

void FrameClock::Measure(FrameCost* cost) {
  // Adds a partly filled group to the old cost before the pointer changes.
  if (cost_) Flush();
  cost_ = cost;
  ticks_.clear();
  if (!cost) return;
  ticks_.reserve(kGroup);
  spanCpuMs_ = ClockMs(CLOCK_THREAD_CPUTIME_ID);
  spanWallMs_ = ClockMs(CLOCK_MONOTONIC);
  spanTicks_ = Ticks();
}

void FrameClock::FrameStart() { frameStart_ = Ticks(); }

void FrameClock::FrameEnd() {
  // Needs a FrameStart before it and measuring switched on, because Flush writes through cost_.
  ticks_.push_back(static_cast<double>(Ticks() - frameStart_));
  if (ticks_.size() >= kGroup) Flush();
}

void FrameClock::Flush() {
  const double cpu = ClockMs(CLOCK_THREAD_CPUTIME_ID), wall = ClockMs(CLOCK_MONOTONIC);
  const std::uint64_t ticks = Ticks();
  const double span = wall - spanWallMs_;
  const double msPerTick = ticks > spanTicks_ ? span / static_cast<double>(ticks - spanTicks_) : 0;
  for (double& t : ticks_) t *= msPerTick;
  ShareFrameCpu(ticks_, span, cpu - spanCpuMs_, cost_);
  ticks_.clear();
  // The closing readings open the next span, so no time falls between groups.
  spanCpuMs_ = cpu;
  spanWallMs_ = wall;
  spanTicks_ = ticks;
}

}  // namespace headless
