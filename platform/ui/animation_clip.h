// AnimationClip: authored, key-framed changes of an object tree over time, with events that
// call into the game at set times. A clip is data; an Animator plays it.
//
//   AnimationClip in{"AD In", 0.5f, false};
//   in.Key("", Prop::Active, {{0, 1}})
//     .Key("Panel", Prop::Alpha, {{0, 0}, {0.3f, 1}})
//     .Event(0.5f, [] { Log::Info("panel in"); });
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Animator;

/// The property an animation track writes.
enum class Prop {
  LocalPositionX,  ///< local position x, parent units
  LocalPositionY,  ///< local position y, parent units
  LocalScaleX,
  LocalScaleY,
  LocalScale,  ///< both scale axes to the same value
  Alpha,       ///< Object::alpha, clamped to [0, 1]
  Active,      ///< Object::SetActive, stepped: value >= 0.5 is active
};

struct Keyframe {
  float time = 0;   ///< seconds from the clip start
  float value = 0;  ///< property value at that time
};

/// Value of sorted keys at time `t`: linear between keys (or the last key at or before `t` when
/// `step`), the first value before the first key and the last after the last. 0 without keys.
float EvaluateKeys(const std::vector<Keyframe>& keys, float t, bool step);

struct AnimationTrack {
  std::string path;  ///< child path from the animator's object ("" is the object itself)
  Prop prop = Prop::Alpha;
  std::vector<Keyframe> keys;  ///< sorted by time
  float Evaluate(float t) const { return EvaluateKeys(keys, t, prop == Prop::Active); }
};

struct AnimationEvent {
  float time = 0;                     ///< seconds from the clip start, 0..length
  std::string name;                   ///< what the event calls, for logs and diagnostics
  std::function<void(Animator&)> fn;  ///< runs on the main thread with the animator that played it
};

struct AnimationClip {
  std::string name;                    ///< the state name it is added under
  float length = 0;                    ///< seconds, >= 0
  bool loop = false;                   ///< repeats from the start; a zero-length clip plays once
  std::vector<AnimationTrack> tracks;  ///< written in order at every advance
  std::vector<AnimationEvent> events;  ///< sorted by time; events of equal time keep their order

  /// Adds a track; keys may come in any order.
  AnimationClip& Key(std::string path, Prop prop, std::initializer_list<Keyframe> keys);
  AnimationClip& Key(std::string path, Prop prop, std::vector<Keyframe> keys);
  /// Adds an event at `time` seconds. The playhead fires it once each time it crosses that time.
  AnimationClip& Event(float time, std::function<void()> fn);
  AnimationClip& Event(float time, std::string name, std::function<void()> fn);
  /// For clips shared by many animators (templates): the callback gets the animator that played it.
  AnimationClip& Event(float time, std::string name, std::function<void(Animator&)> fn);
};

}  // namespace engine
