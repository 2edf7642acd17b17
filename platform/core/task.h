// Timed sequences: C++20 coroutines owned by a component. A sequence is started with
// Component::StartCoroutine, runs at once up to its first wait, and is resumed by the frame loop.
//
//   engine::Task Blink() { for (;;) { Toggle(); co_await engine::Wait(0.5f); } }
//   StartCoroutine(Blink());
//
// It ends when it returns, or when its owner's object is deactivated or destroyed.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's libc++ (emscripten 3.1.6) has coroutines under their draft names only.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
#include <exception>
#include <utility>

namespace engine {

struct CoroutineSlot;  // scheduler bookkeeping, owned by the scene

class Task {
 public:
  struct promise_type {
    CoroutineSlot* slot = nullptr;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }  // no exceptions across the frame loop
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

/// Suspends the sequence for `seconds` of game time (scaled; at time scale 0 it never resumes).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Suspends the sequence until the next frame's update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Suspends for `seconds` of real time, whatever the time scale.
struct WaitRealtime {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
