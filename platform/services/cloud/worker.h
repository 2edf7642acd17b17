// Worker: one thread that runs the cloud back-end's requests in order, off the main thread. A
// request that is still queued when the worker is shut down is cancelled instead of run; the one
// running is asked to stop (stopping() turns true) and waited for.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/main_thread.h"
#include "platform/services/cloud/cloud_types.h"

namespace engine {

class Worker {
 public:
  Worker();
  /// Cancels what is queued and waits for the running job.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// Queues `run` for the worker thread; if the worker shuts down first, `cancel` runs instead
  /// (on the thread that shuts it down).
  void Submit(std::function<void()> run, std::function<void()> cancel);
  /// True once shutdown has begun; long jobs poll it to give up early.
  bool stopping() const { return stopping_.load(); }
  /// The flag behind stopping(), for an HTTP exchange to watch.
  const std::atomic<bool>* stopFlag() const { return &stopping_; }

 private:
  struct Job {
    std::function<void()> run, cancel;
  };
  void Loop();

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Job> jobs_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

/// Runs `work` (returning a Result) on `worker` and hands the result to `done` on the main thread;
/// a request still queued at shutdown completes as Cancelled.
template <class Result, class Work, class Done>
void RunOnWorker(Worker& worker, Work work, Done done) {
  auto shared = std::make_shared<Done>(std::move(done));
  worker.Submit(
      [work = std::move(work), shared]() mutable {
        Result r = work();
        MainThread::Post([shared, r = std::move(r)] { (*shared)(r); });
      },
      [shared] {
        MainThread::Post([shared] {
          Result r;
          r.status = CloudStatus::Cancelled;
          (*shared)(r);
        });
      });
}

}  // namespace engine
