// Waiting for a cloud back-end's completion in a test: the main thread's queue is drained until
// the completion has run (the deadline only ends a test that would otherwise hang).
#pragma once
#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/main_thread.h"

namespace cloud_test {

template <class Result, class Start>
std::optional<Result> Await(Start start) {
  std::optional<Result> out;
  start([&out](const Result& r) { out = r; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!out && std::chrono::steady_clock::now() < deadline) {
    if (engine::MainThread::Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return out;
}

}  // namespace cloud_test
