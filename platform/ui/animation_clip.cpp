/*
 * Builds clips through chained calls and samples their keys. Key and Event keep their lists sorted
 * by time, because EvaluateKeys finds its key pair by binary search and reads the ends as first
 * and last.
 */
#include "platform/ui/animation_clip.h"

#include <algorithm>

namespace engine {

float EvaluateKeys(const std::vector<Keyframe>& keys, float t, bool step) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // First key after t; t lies inside [prev, next).
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  // The two end tests put t strictly between the first and last times, so next is neither begin
  // nor end. Keys {0, 0} and {0.3, 1} at t = 0.15 give u = 0.5 and the value 0.5.
  auto prev = next - 1;
  if (step) return prev->value;
  const float span = next->time - prev->time;
  if (span <= 0) return next->value;
  const float u = (t - prev->time) / span;
  return prev->value + (next->value - prev->value) * u;
}

AnimationClip& AnimationClip::Key(std::string path, Prop prop, std::initializer_list<Keyframe> keys) {
  return Key(std::move(path), prop, std::vector<Keyframe>(keys));
}

AnimationClip& AnimationClip::Key(std::string path, Prop prop, std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks.push_back({std::move(path), prop, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> fn) { return Event(time, "", std::move(fn)); }

AnimationClip& AnimationClip::Event(float time, std::string eventName, std::function<void()> fn) {
  // An empty callback must stay empty: wrapped in the lambda it would look callable to
  // Animator::Advance and throw when run.
  if (!fn) return Event(time, std::move(eventName), std::function<void(Animator&)>{});
  return Event(time, std::move(eventName), std::function<void(Animator&)>([f = std::move(fn)](Animator&) { f(); }));
}

AnimationClip& AnimationClip::Event(float time, std::string eventName, std::function<void(Animator&)> fn) {
  AnimationEvent e{time, std::move(eventName), std::move(fn)};
  // upper_bound lands after events of equal time, so they fire in the order added.
  auto at = std::upper_bound(events.begin(), events.end(), time, [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events.insert(at, std::move(e));
  return *this;
}

}  // namespace engine
