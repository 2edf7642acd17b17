// Animator: plays the states of an AnimatorController on its object. The AnimatorSystem
// advances every active, enabled animator once a frame, after timed sequences and timed calls
// and before LateUpdate; each advance moves the playhead, writes the tracks of the current
// clip, then fires the events the playhead crossed.
//
// Timing rules the game relies on:
// - Play and trigger transitions take effect at the next advance: the new state starts at time
//   0 (its events at time 0 fire) and moves by that advance's step.
// - An event fires once each time the playhead crosses its time; one at exactly `length` fires
//   when a non-looping clip reaches its end. A finished non-looping clip holds its last pose and
//   takes its exit transition, if any, with the rest of the step.
// - The state is kept while the object is inactive; an animator with no state enters the
//   controller's default state when it becomes active (or at its first advance).
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/ui/animator_controller.h"

namespace engine {

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;  ///< authored states; may be shared
  float speed = 1;                                 ///< playback rate, >= 0 (negative plays nothing)
  /// Advance with the real frame step instead of game time, for menus that animate while the
  /// time scale is 0.
  bool useUnscaledTime = false;

  /// Plays `state` from its start, also when it is the current state (its time-0 events fire
  /// again). An unknown state is logged and changes nothing.
  void Play(const std::string& state);
  /// Sets a trigger. The first matching transition from the current state (or "Any") is taken
  /// at the next advance and consumes it; without a match the trigger stays set.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) != 0; }

  /// Current state's name, "" before any.
  const std::string& currentState() const { return state_; }
  /// Playhead over the clip length: 0 at the start, 1 at the end of a non-looping clip; a looping
  /// clip adds 1 per completed cycle.
  float normalizedTime() const;
  /// The current state is `state` and it has not finished (a looping state never finishes).
  bool IsPlaying(const std::string& state) const;

  /// One step of `dt` seconds (already chosen between game and real time). Run by the system.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  bool EnterState(const std::string& name);
  bool TakeTriggeredTransition();
  void ApplyPose(const AnimationClip& clip, float t);
  void HoldPose();
  void PrepareHolds();
  /// Every held value is where the hold would put it: holding would write nothing.
  bool HoldsInPlace() const;
  Object* Target(std::size_t track, const AnimationClip& clip);
  bool Interrupted(const std::weak_ptr<void>& self, unsigned generation) const;

  std::string state_;
  std::shared_ptr<const AnimationClip> clip_;
  std::shared_ptr<AnimatorController> clipFrom_;  // the controller clip_ was found in
  std::vector<Ref<Object>> targets_;  // per track of clip_, resolved lazily
  float time_ = 0;                    // seconds into the current cycle
  int loops_ = 0;                     // completed cycles of a looping clip
  bool entered_ = false;              // the first advance of the state (time-0 events) has run
  bool finished_ = false;             // a non-looping clip has reached its end
  // A finished clip's last pose, worked out once: per track with keys, its value and, for a
  // transform, its target's change stamp after the hold last wrote it.
  struct Hold {
    std::size_t track;
    Prop prop;
    float value;
    std::uint64_t stamp;
  };
  std::vector<Hold> holds_;
  bool holdsReady_ = false;
  unsigned generation_ = 0;           // changes with every state entry
  std::set<std::string> triggers_;
  bool registered_ = false;
};

/// Advances the scene's animators in creation order. Add it to the scene once.
class AnimatorSystem : public System {
 public:
  /// Picks up the animators that already exist; later ones register themselves at creation.
  explicit AnimatorSystem(Scene& scene);
  void AfterTimedCalls(float dt) override;

  void Register(Animator& a);
  void Unregister(Animator& a);
  std::size_t animatorCount() const;

 private:
  std::vector<Animator*> animators_;  // null where unregistered until compacted
  bool hasHoles_ = false;
};

}  // namespace engine
