// Engine: one frame in a fixed order over a scene.
//   1. completions handed over from other threads run;
//   2. fixed steps: per 0.02 s of accumulated game time, every FixedUpdate, then each system's
//      FixedStep (physics: sync, step, write back, contacts);
//   3. input for the frame;
//   4. Update; timed sequences resume; timed calls fire; systems after timed calls (animators);
//      LateUpdate;
//   5. deferred destroys; end of frame. Drawing is the front end's, after Frame returns.
#pragma once
#include <memory>

#include "platform/core/scene.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that owns the running scene, or null.
  static Engine* Current();

  Scene& scene() { return *scene_; }

  /// Runs one frame of `realDt` seconds of real time (capped at Time::kMaxRealStep).
  void Frame(float realDt);
  /// Fixed steps run by the last frame (tests and benchmarks read it).
  int lastFixedSteps() const { return lastFixedSteps_; }

  void ApplicationPause(bool paused);
  void ApplicationQuit();
  /// Set by game code that wants the app to close; the front end checks it after every frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::unique_ptr<Scene> scene_;
  Engine* previous_ = nullptr;
  int lastFixedSteps_ = 0;
  bool quitRequested_ = false;
};

}  // namespace engine
