// Components that exist once register themselves in a static field of their class at creation.
// Which one wins when a second is made is fixed per class, by one of three rules.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace engine {

enum class InstanceRule {
  KeepFirst,        ///< the first one stays registered; a newcomer lives on unregistered
  KeepLatest,       ///< every newcomer registers over the one before
  DestroyNewcomer,  ///< a newcomer destroys its own object while one is registered
};

/// At creation: registers `self` in `slot` by `rule`. True when `self` is the registered one.
template <class T>
bool RegisterInstance(T*& slot, T* self, InstanceRule rule) {
  if (slot && slot != self) {
    if (rule == InstanceRule::KeepFirst) return false;
    if (rule == InstanceRule::DestroyNewcomer) {
      self->scene().Destroy(&self->gameObject());
      return false;
    }
  }
  slot = self;
  return true;
}

/// At destruction: the slot lets go of `self` only, never of another registered one.
template <class T>
void UnregisterInstance(T*& slot, const T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace engine
