// Component: the unit of game behaviour attached to an Object. The engine calls the lifecycle
// hooks below; a component overrides the ones it needs.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/task.h"

namespace engine {

class Object;
class Scene;

/// The per-step and per-frame hooks a component type overrides; the scene calls only those.
enum ComponentHook : unsigned char {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  /// The type's LateUpdate only makes pictures: a scene nobody draws leaves it out.
  kHookLateUpdateDrawsOnly = 8,
};

/// What a solid contact reports to both participants.
struct Collision {
  Object* other = nullptr;         ///< the other participant's object
  float normalX = 0, normalY = 0;  ///< contact normal pointing from this body to the other
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& gameObject() const { return *object_; }
  Scene& scene() const;

  /// The component's own switch; it runs only when enabled and its object is active in hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}                             ///< creation (once, even on an inactive object)
  virtual void OnEnable() {}                          ///< became active and enabled
  virtual void Start() {}                             ///< before the first FixedUpdate/Update it gets
  virtual void FixedUpdate() {}                       ///< every fixed step
  virtual void Update() {}                            ///< every frame
  virtual void LateUpdate() {}                        ///< every frame after sequences, timed calls, animators
  virtual void OnDisable() {}                         ///< stopped being active and enabled
  virtual void OnDestroy() {}                         ///< the object or component is being destroyed
  virtual void OnCollisionEnter(const Collision&) {}  ///< a solid contact began (after the step)
  virtual void OnTriggerEnter(Object&) {}             ///< a trigger contact began (after the step)
  virtual void OnApplicationPause(bool) {}            ///< app lost (true) or regained (false) the foreground
  virtual void OnApplicationQuit() {}                 ///< app is closing

  /// Starts a timed sequence owned by this component. It runs at once up to its first wait.
  void StartCoroutine(Task task);
  /// Ends every sequence this component owns.
  void StopAllCoroutines();

  /// Timed call of a named operation after `delay` seconds of game time.
  void Invoke(const std::string& name, std::function<void()> fn, float delay);
  /// Repeating timed call: first after `delay`, then every `rate` seconds of game time.
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// A token that expires when the component is destroyed (for weak references).
  std::weak_ptr<void> life() const { return life_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  /// The hooks of the three above that `T` (or a base between it and Component) declares, and
  /// whether its LateUpdate only draws.
  template <class T>
  static constexpr unsigned char HooksOf() {
    unsigned char h = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    // Declared by `static constexpr bool kLateUpdateDrawsOnly = true;` in the type.
    if constexpr (requires { T::kLateUpdateDrawsOnly; })
      if constexpr (T::kLateUpdateDrawsOnly) h |= kHookLateUpdateDrawsOnly;
    return h;
  }

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  std::size_t sceneIndex_ = 0;  // place in the scene's creation-order list
  unsigned char hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable delivered, OnDisable not yet
  bool destroyed_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// Weak reference to a component or object: get() is null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) { Reset(p); }  // NOLINT: implicit on purpose, like a pointer
  void Reset(T* p) {
    ptr_ = p;
    life_ = p ? p->life() : std::weak_ptr<void>{};
  }
  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
