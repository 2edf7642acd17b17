/*
 * Stores clips by state name and keeps transitions and exits in the order added, which decides
 * between rules that match equally.
 */
#include "platform/ui/animator_controller.h"

namespace engine {

AnimatorController& AnimatorController::State(AnimationClip clip) {
  if (defaultState.empty()) defaultState = clip.name;
  // Copied first, because the assignment below moves the clip, name included, before the map index
  // is evaluated.
  std::string key = clip.name;
  states_[key] = std::make_shared<const AnimationClip>(std::move(clip));
  return *this;
}

AnimatorController& AnimatorController::Transition(std::string from, std::string trigger, std::string to) {
  transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
  return *this;
}

AnimatorController& AnimatorController::Exit(std::string from, std::string to) {
  exits.push_back({std::move(from), std::move(to)});
  return *this;
}

std::shared_ptr<const AnimationClip> AnimatorController::FindState(const std::string& name) const {
  auto it = states_.find(name);
  return it == states_.end() ? nullptr : it->second;
}

// An exit naming the state wins over an earlier "Any" exit. The result points into exits, so
// adding one may invalidate it.
const std::string* AnimatorController::ExitTarget(const std::string& from) const {
  const std::string* any = nullptr;
  for (const auto& e : exits) {
    if (e.from == from) return &e.to;
    if (!any && e.from == kAnyState) any = &e.to;
  }
  return any;
}

}  // namespace engine
