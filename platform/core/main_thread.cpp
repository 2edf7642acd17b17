/*
 * Queues callbacks under a mutex and runs them in posting order on whichever thread calls Drain or
 * RunUntil.
 */
#include "platform/core/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine::MainThread {
namespace {
std::mutex mu;
std::vector<std::function<void()>> queue;
}  // namespace
void Post(std::function<void()> fn) {
  std::lock_guard lock(mu);
  queue.push_back(std::move(fn));
}
int Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mu);
    // The swap lets callbacks run without the lock, so one may call Post; what it adds waits for
    // the next Drain.
    batch.swap(queue);
  }
  for (auto& fn : batch) fn();
  return static_cast<int>(batch.size());
}
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Sleeps only when nothing was queued.
    if (Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
}  // namespace engine::MainThread
