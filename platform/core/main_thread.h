// Completions handed over from worker threads (network, services) run here, first thing in a frame.
#pragma once
#include <chrono>
#include <functional>

namespace engine::MainThread {
/// Thread-safe: queue `fn` to run on the main thread at the start of the next frame.
void Post(std::function<void()> fn);
/// Main thread only: runs everything queued so far. Returns how many ran.
int Drain();
/// Main thread only: runs what is posted until `done()` holds or `limit` has passed, for work
/// that must land before the app closes. Returns done().
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
}  // namespace engine::MainThread
