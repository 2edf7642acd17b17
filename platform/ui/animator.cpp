#include "platform/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/bits.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_tuning.h"

namespace engine {

// ---- Animator ------------------------------------------------------------------------------

void Animator::Awake() {
  // Without a system yet nothing is registered here; the AnimatorSystem constructor picks up
  // existing animators later.
  if (auto* sys = scene().GetSystem<AnimatorSystem>()) sys->Register(*this);
}

void Animator::OnEnable() {
  if (state_.empty() && controller && !controller->defaultState.empty()) EnterState(controller->defaultState);
}

void Animator::OnDestroy() {
  if (auto* sys = scene().GetSystem<AnimatorSystem>()) sys->Unregister(*this);
}

void Animator::Play(const std::string& state) { EnterState(state); }

void Animator::SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }

void Animator::ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

float Animator::normalizedTime() const {
  if (!clip_) return 0;
  if (clip_->length <= 0) return entered_ ? 1.f : 0.f;
  // Three full cycles plus 0.5 s into a 2 s clip give 3.25.
  return static_cast<float>(loops_) + time_ / clip_->length;
}

bool Animator::IsPlaying(const std::string& state) const { return clip_ && state_ == state && !finished_; }

bool Animator::EnterState(const std::string& name) {
  // A state played again (a brick's hit flash, every hit) keeps the clip it found: a controller is
  // authored in full before it is first played, and the one the clip came from is held here.
  if (!(clip_ && controller && controller == clipFrom_ && state_ == name)) {
    auto clip = controller ? controller->FindState(name) : nullptr;
    if (!clip) {
      Log::Error("Animator on \"" + gameObject().name + "\": no state \"" + name + "\"");
      return false;
    }
    state_ = name;
    clip_ = std::move(clip);
    clipFrom_ = controller;
  }
  targets_.assign(clip_->tracks.size(), Ref<Object>{});
  time_ = 0;
  loops_ = 0;
  entered_ = false;
  finished_ = false;
  holds_.clear();
  holdsReady_ = false;
  ++generation_;
  return true;
}

bool Animator::TakeTriggeredTransition() {
  if (triggers_.empty() || state_.empty()) return false;
  // The first pass tries only "Any" transitions, so they win over the current state's own whatever
  // their order in the list. One transition is taken per call; other set triggers wait for a later
  // advance.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller->transitions) {
      const bool from = pass == 0 ? t.from == AnimatorController::kAnyState : t.from == state_;
      if (!from || !triggers_.count(t.trigger)) continue;
      triggers_.erase(t.trigger);
      EnterState(t.to);
      return true;
    }
  }
  return false;
}

Object* Animator::Target(std::size_t track, const AnimationClip& clip) {
  if (Object* o = targets_[track].get()) return o;
  // Retried while missing: the object may be built after the state started.
  Object* o = gameObject().FindPath(clip.tracks[track].path);
  targets_[track].Reset(o);
  return o;
}

namespace {
// Writes one property; true when it switched the object on or off, which runs the game's code.
// (A transform set to the bits it has is a compare and no more.) Inlined: every held pose runs
// it for each of its tracks every frame.
[[gnu::always_inline]] inline bool WriteProp(Object& o, Prop prop, float v) {
  switch (prop) {
    case Prop::LocalPositionX: {
      const Vec3 p = o.localPosition();
      o.SetLocalPosition({v, p.y, p.z});
      return false;
    }
    case Prop::LocalPositionY: {
      const Vec3 p = o.localPosition();
      o.SetLocalPosition({p.x, v, p.z});
      return false;
    }
    case Prop::LocalScaleX: o.SetLocalScale({v, o.localScale().y}); return false;
    case Prop::LocalScaleY: o.SetLocalScale({o.localScale().x, v}); return false;
    case Prop::LocalScale: o.SetLocalScale({v, v}); return false;
    case Prop::Alpha: o.alpha = std::clamp(v, 0.f, 1.f); return false;
    case Prop::Active: {
      const bool on = v >= 0.5f;
      if (o.activeSelf() == on) return false;
      o.SetActive(on);
      return true;
    }
  }
  return false;
}
}  // namespace

void Animator::ApplyPose(const AnimationClip& clip, float t) {
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    if (track.keys.empty()) continue;
    Object* o = Target(i, clip);
    if (!o || o->destroyed()) continue;
    WriteProp(*o, track.prop, track.Evaluate(t));
  }
}

namespace {
bool IsTransform(Prop p) { return p != Prop::Alpha && p != Prop::Active; }
}  // namespace

void Animator::PrepareHolds() {
  holds_.clear();
  const AnimationClip& clip = *clip_;
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    if (track.keys.empty()) continue;
    holds_.push_back({i, track.prop, track.Evaluate(time_), 0});
  }
  holdsReady_ = true;
}

void Animator::HoldPose() {
  if (!holdsReady_) PrepareHolds();
  std::weak_ptr<void> self;
  const unsigned generation = generation_;
  // Run for every finished clip every frame: the target found before is taken without a call.
  for (Hold& h : holds_) {
    Object* o = targets_[h.track].get();
    if (!o) o = Target(h.track, *clip_);
    if (!o || o->destroyed()) continue;
    if (IsTransform(h.prop)) {
      // A transform nobody changed since this track last wrote it still holds the value.
      if (o->changeStamp() == h.stamp) continue;
      WriteProp(*o, h.prop, h.value);
      h.stamp = o->changeStamp();
      continue;
    }
    if (h.prop == Prop::Active && self.expired()) self = life();
    // Game code run by the switch may start another state (and clear the holds): nothing of them
    // is read after it then.
    if (WriteProp(*o, h.prop, h.value) && Interrupted(self, generation)) return;
  }
}

bool Animator::HoldsInPlace() const {
  if (!holdsReady_) return false;
  for (const Hold& h : holds_) {
    Object* o = targets_[h.track].get();
    if (!o) return false;  // to be looked for again
    if (o->destroyed()) continue;
    switch (h.prop) {
      case Prop::Alpha:
        if (!SameBits(o->alpha, std::clamp(h.value, 0.f, 1.f))) return false;
        break;
      case Prop::Active:
        if (o->activeSelf() != (h.value >= 0.5f)) return false;
        break;
      default:
        if (o->changeStamp() != h.stamp) return false;
    }
  }
  return true;
}

bool Animator::Interrupted(const std::weak_ptr<void>& self, unsigned generation) const {
  // Events and activation callbacks may destroy or deactivate anything, this animator included,
  // or start another state on it.
  return self.expired() || generation != generation_ || !isActiveAndEnabled() || gameObject().destroyed();
}

namespace {
// Events and active tracks run the game's code (activation callbacks among them), which may
// start another state or destroy anything; the other tracks only write numbers.
bool CallsOut(const AnimationClip& clip) {
  if (!clip.events.empty()) return true;
  for (const AnimationTrack& t : clip.tracks)
    if (t.prop == Prop::Active) return true;
  return false;
}
}  // namespace

void Animator::Advance(float dt) {
  if (!controller) return;
  if (state_.empty() && (controller->defaultState.empty() || !EnterState(controller->defaultState))) return;
  if (!triggers_.empty()) TakeTriggeredTransition();
  // A finished clip holds its last pose: only what something else changed since is written
  // again, from values worked out once.
  if (finished_) return HoldPose();
  float remaining = speed > 0 && dt > 0 ? dt * speed : 0.f;
  std::weak_ptr<void> self;
  std::vector<const AnimationEvent*> due;

  for (int hop = 0; hop < ui_tuning::kMaxStateHopsPerAdvance; ++hop) {
    if (!clip_) return;
    // Held here when the clip may call out: the game's code may replace the state and with it
    // the animator's own reference.
    const bool callsOut = CallsOut(*clip_);
    const std::shared_ptr<const AnimationClip> held = callsOut ? clip_ : nullptr;
    const AnimationClip* clip = clip_.get();
    if (callsOut && self.expired()) self = life();
    const unsigned generation = generation_;
    const float length = std::max(clip->length, 0.f);
    bool fresh = !entered_;
    entered_ = true;
    due.clear();
    auto collect = [&](float from, float to, bool includeFrom) {
      for (const auto& e : clip->events)
        if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) due.push_back(&e);
    };

    bool reachedEnd = false;
    float overflow = 0;
    if (clip->loop && length > 0) {
      float from = time_, to = time_ + remaining;
      for (int wrap = 0;; ++wrap) {
        collect(from, std::min(to, length), fresh);
        if (to < length) break;
        to -= length;
        from = 0;
        fresh = true;
        ++loops_;
        if (wrap + 1 >= ui_tuning::kMaxLoopWrapsPerAdvance) {
          const float skipped = std::floor(to / length);
          loops_ += static_cast<int>(skipped);
          to -= skipped * length;
          break;
        }
      }
      time_ = to;
      remaining = 0;
    } else if (!finished_) {
      const float from = time_;
      float to = from + remaining;
      if (to >= length) {
        reachedEnd = true;
        overflow = to - length;
        to = length;
      }
      collect(from, to, fresh);
      time_ = to;
      finished_ = reachedEnd;
    }

    ApplyPose(*clip, time_);
    if (!callsOut) {
      if (!reachedEnd) return;
    } else if (Interrupted(self, generation)) {
      return;
    }
    for (const AnimationEvent* e : due) {
      if (e->fn) e->fn(*this);
      if (Interrupted(self, generation)) return;
    }

    if (!reachedEnd || !controller) return;  // an event may also have taken the controller away
    const std::string* next = controller->ExitTarget(state_);
    if (!next || !EnterState(*next)) return;
    remaining = overflow;
  }
}

// ---- AnimatorSystem ------------------------------------------------------------------------

AnimatorSystem::AnimatorSystem(Scene& scene) {
  for (Animator* a : scene.FindObjectsOfType<Animator>(true)) Register(*a);
}

void AnimatorSystem::Register(Animator& a) {
  // The flag keeps an animator from being listed twice, and so advanced twice a frame.
  if (a.registered_) return;
  a.registered_ = true;
  animators_.push_back(&a);
}

void AnimatorSystem::Unregister(Animator& a) {
  if (!a.registered_) return;
  a.registered_ = false;
  // The slot is nulled, not erased: erasing during AfterTimedCalls would shift later animators
  // down and make the loop skip one.
  auto it = std::find(animators_.begin(), animators_.end(), &a);
  if (it != animators_.end()) {
    *it = nullptr;
    hasHoles_ = true;
  }
}

std::size_t AnimatorSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::AfterTimedCalls(float dt) {
  const float real = Time::unscaledDeltaTime();
  // Animators made by an event during this pass start with the next frame.
  for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator* a = animators_[i];
    // An object an event destroyed earlier in this pass is gone for the game already.
    // isActiveAndEnabled, inline: a registered animator has its object.
    if (!a || !a->enabled() || a->destroyed() || !a->gameObject().activeInHierarchy() || a->gameObject().destroyed())
      continue;
    // Most animators hold a finished clip whose pose nothing disturbed: the advance would write
    // nothing.
    if (a->finished_ && a->triggers_.empty() && a->controller && !a->state_.empty() && a->HoldsInPlace()) continue;
    a->Advance(a->useUnscaledTime ? real : dt);
  }
  if (hasHoles_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    hasHoles_ = false;
  }
}

}  // namespace engine
