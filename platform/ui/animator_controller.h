// AnimatorController: the authored state machine an Animator runs. States are clips by name;
// trigger transitions leave a state (or any state) when a trigger is set; exit transitions
// leave a non-looping state when its clip has played to the end. Shared by the animators that
// use it; author it fully before the first animator plays it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/animation_clip.h"

namespace engine {

struct AnimatorTransition {
  std::string from;     ///< state name, or AnimatorController::kAnyState
  std::string trigger;  ///< trigger that takes it
  std::string to;       ///< state entered at its start
};

struct AnimatorExitTransition {
  std::string from;  ///< non-looping state name, or AnimatorController::kAnyState
  std::string to;
};

class AnimatorController {
 public:
  static inline const std::string kAnyState = "Any";

  /// State entered when an animator first becomes active; the first state added unless set.
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;  ///< "Any" ones are tried first, then in order
  std::vector<AnimatorExitTransition> exits;    ///< one named for the state wins over "Any"

  /// Adds (or replaces) the state named like the clip.
  AnimatorController& State(AnimationClip clip);
  AnimatorController& Transition(std::string from, std::string trigger, std::string to);
  AnimatorController& Exit(std::string from, std::string to);

  /// The clip of a state, or null.
  std::shared_ptr<const AnimationClip> FindState(const std::string& name) const;
  bool HasState(const std::string& name) const { return states_.count(name) != 0; }
  /// The exit transition's target for a finished state, or null.
  const std::string* ExitTarget(const std::string& from) const;

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>> states_;
};

}  // namespace engine
