/*
 * Turns a component's own switch into OnEnable and OnDisable calls, and hands coroutines and timed
 * calls to the scene with the component as their owner. SetEnabled uses running_ to deliver
 * OnDisable only after an OnEnable. Calls that start work are refused on a destroyed component,
 * while cancelling and querying go straight to the scene.
 */
#include "platform/core/component.h"

#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (!ENGINE_CHECK(!destroyed_, "SetEnabled on a destroyed component")) return;
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake only the flag changes and no hook runs.
  if (!awoken_) return;
  if (on && object_->activeInHierarchy() && !running_) {
    // Set before the hook runs, so a SetEnabled(false) made inside OnEnable sees it and delivers
    // OnDisable.
    running_ = true;
    object_->scene().hasUnstarted_ |= !started_;
    object_->scene().NoteRunning(*this);
    OnEnable();
  } else if (!on && running_) {
    running_ = false;
    object_->scene().NoteRunning(*this);
    OnDisable();
  }
}

void Component::StartCoroutine(Task task) {
  if (!ENGINE_CHECK(!destroyed_, "StartCoroutine on a destroyed component")) return;
  // Only the object's activity counts here: a disabled component on an active object passes.
  if (!ENGINE_CHECK(object_->activeInHierarchy(), "StartCoroutine on an inactive object")) return;
  scene().StartCoroutine(*this, std::move(task));
}
void Component::StopAllCoroutines() { scene().StopCoroutines(*this); }

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
  if (!ENGINE_CHECK(!destroyed_, "Invoke on a destroyed component")) return;
  scene().AddTimedCall(*this, name, std::move(fn), delay, 0, false);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
  if (!ENGINE_CHECK(!destroyed_, "InvokeRepeating on a destroyed component")) return;
  // Zero, negative and NaN rates all fail this comparison.
  if (!ENGINE_CHECK(rate > 0, "InvokeRepeating needs a positive rate")) return;
  scene().AddTimedCall(*this, name, std::move(fn), delay, rate, true);
}
void Component::CancelInvoke(const std::string& name) { scene().CancelTimedCalls(*this, &name); }
void Component::CancelInvoke() { scene().CancelTimedCalls(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return scene().HasTimedCall(*this, name); }

}  // namespace engine
