/*
 * Passes callbacks between threads through one mutex-guarded queue.
 */
#include "platform/core/main_thread.h"

#include <mutex>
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
    // Callbacks run after the lock is released, so one may call Post; its work waits for the next
    // Drain.
    batch.swap(queue);
  }
  for (auto& fn : batch) fn();
  return static_cast<int>(batch.size());
}
}  // namespace engine::MainThread
