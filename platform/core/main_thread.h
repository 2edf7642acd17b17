// Completions handed over from worker threads (network, services) run here, first thing in a frame.
#pragma once
#include <functional>

namespace engine::MainThread {
/// Thread-safe: queue `fn` to run on the main thread at the start of the next frame.
void Post(std::function<void()> fn);
/// Main thread only: runs everything queued so far. Returns how many ran.
int Drain();
}  // namespace engine::MainThread
