/*
 * Submit and Loop share the job queue and the stop flag under mu_, and the destructor decides
 * which jobs still run.
 */
#include "platform/services/cloud/worker.h"

#include <utility>

namespace engine {

// The thread starts at once, so thread_ must stay the last member: Loop uses all the others.
Worker::Worker() : thread_([this] { Loop(); }) {}

Worker::~Worker() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
    // Emptied under the lock, so each job is either run or cancelled, not both.
    left.swap(jobs_);
  }
  cv_.notify_all();
  thread_.join();
  for (Job& job : left)
    if (job.cancel) job.cancel();
}

void Worker::Submit(std::function<void()> run, std::function<void()> cancel) {
  {
    std::lock_guard lock(mu_);
    if (!stopping_) {
      jobs_.push_back({std::move(run), std::move(cancel)});
      cv_.notify_one();
      return;
    }
  }
  if (cancel) cancel();
}

void Worker::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs unlocked, so Submit does not wait for a long job.
    job.run();
  }
}

}  // namespace engine
