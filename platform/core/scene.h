// Scene: owns the object tree, the registry of live components, templates, the timed-sequence
// and timed-call schedulers, deferred destroys, and the engine systems (physics, input, ui...)
// that subsystems attach to it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/task.h"

namespace engine {

/// An engine subsystem driven by the frame loop. Every hook has a do-nothing default.
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(float /*dt*/) {}        ///< after every FixedUpdate of a fixed step
  virtual void ProcessInput() {}                 ///< the frame's input phase
  virtual void AfterTimedCalls(float /*dt*/) {}  ///< after sequences and timed calls (animators)
  virtual void EndFrame() {}                     ///< after deferred destroys
  virtual void OnObjectDestroyed(Object&) {}     ///< an object of the tree is about to be freed
};

/// A named factory that builds a fresh object tree under the root it is given.
struct Template {
  std::string name;
  int id = 0;  ///< stable numeric id (stored records write it)
  std::function<void(Object& root)> build;
};

struct CoroutineSlot {
  enum class WaitKind { None, GameTime, RealTime, Frame };
  Component* owner = nullptr;
  std::weak_ptr<void> ownerLife;
  Task::Handle handle{};
  WaitKind wait = WaitKind::None;
  double wakeAt = 0;
  long long wakeFrame = 0;
  bool running = false;
  bool dead = false;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene the frame loop currently runs (the last one made, while it lives).
  static Scene* Current();

  /// A new active object at the end of `parent`'s children (null: a new root).
  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // Templates.
  void RegisterTemplate(Template t);
  const Template* FindTemplate(const std::string& name) const;
  const Template* FindTemplate(int id) const;
  /// Builds the template under `parent` at a world position and rotation (degrees), then runs
  /// creation and enabled callbacks of the whole new tree.
  Object* Instantiate(const Template& t, Object* parent, Vec3 worldPosition, float rotation = 0);
  Object* Instantiate(const std::string& templateName, Object* parent, Vec3 worldPosition, float rotation = 0);

  /// Creation callbacks of components added inside the scope wait until the outermost scope
  /// closes, so a tree is complete before any Awake runs.
  class BuildScope {
   public:
    explicit BuildScope(Scene& s);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  // Destroying.
  /// Destroys the object and everything below it at the end of the frame.
  void Destroy(Object* obj);
  /// Destroys after `delay` seconds of game time.
  void Destroy(Object* obj, float delay);
  void Destroy(Component* c);

  // Finding.
  template <class T>
  T* FindObjectOfType(bool includeInactive = true) const {
    for (Component* c : components_)
      if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = true) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// First active object with this name or tag, depth first over the roots.
  Object* Find(const std::string& name) const;
  Object* FindWithTag(const std::string& tag) const;
  /// Every active object in hierarchy order.
  std::vector<Object*> ActiveObjects() const;

  // Systems.
  template <class T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    const std::size_t slot = SystemSlot<T>();
    if (!CheckNewSystem(GetSystem<T>() == nullptr)) return GetSystem<T>();
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = raw;
    systems_.push_back(std::move(s));
    return raw;
  }
  /// The system added as exactly this type, or null. Asked many times a frame, so by a dense
  /// number per type rather than by a lookup of the type's name.
  template <class T>
  T* GetSystem() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // Frame phases, run by the Engine in its fixed order.
  void RunPendingStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  void RunCoroutines();
  void RunTimedCalls();
  void FlushDestroys();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  std::size_t componentCount() const;
  std::size_t coroutineCount() const;

  /// Whether anything will draw this scene (true unless told otherwise). A run that never draws
  /// (the simulator) says so, and components that only make pictures (trails, shards, glows)
  /// skip their per-frame work; nothing the game reads may depend on it.
  bool drawn() const { return drawn_; }
  void SetDrawn(bool drawn) {
    if (drawn == drawn_) return;
    drawn_ = drawn;
    lateUpdaters_.stale = true;  // the late updates that only draw come and go
    if (drawn) ++lateUpdaters_.woken;
  }

  // Used by Component.
  void StartCoroutine(Component& owner, Task task);
  void StopCoroutines(Component& owner);
  void AddTimedCall(Component& owner, const std::string& name, std::function<void()> fn, float delay, float rate, bool repeat);
  void CancelTimedCalls(Component& owner, const std::string* name);
  bool HasTimedCall(const Component& owner, const std::string& name) const;

 private:
  friend class Object;
  friend class Component;
  struct TimedCall {
    Component* owner;
    std::weak_ptr<void> ownerLife;
    std::string name;
    std::function<void()> fn;
    double at;
    float rate;
    bool repeat;
    bool dead = false;
  };
  struct TimedDestroy {
    std::weak_ptr<void> life;
    Object* obj;
    double at;
  };

  static bool CheckNewSystem(bool isNew);
  static std::size_t NextSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }
  void OnComponentAttached(Component& c);
  void Awaken(Component& c);
  void Resume(CoroutineSlot& slot);
  void DestroyNow(Object& obj);
  void ReleaseComponent(Component& c);
  void CompactComponents();
  void NotifyDestroyed(Object& obj);

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed until compacted
  // The components whose type has the hook, in creation order (null likewise): most components
  // have no per-frame work, and walking them all three times a frame showed in every profile.
  // Most of them sit on inactive objects: a pass goes through the ones that were running when the
  // list was last looked over, and through the rest of the whole list from the moment one starts
  // running during the pass, so the calls are exactly those a walk of the whole list makes.
  struct UpdateList {
    struct Running {
      Component* c;
      std::uint32_t at;  // place in `all`
    };
    std::vector<Component*> all;
    std::vector<Running> running;
    bool stale = true;        // `running` is to be worked out again before the next pass
    std::uint64_t woken = 0;  // counts the list's components that started running
  };
  UpdateList fixedUpdaters_, updaters_, lateUpdaters_;
  /// One pass over the list's running components, those whose hooks have a bit of `leftOut`
  /// excepted (they would return at once).
  template <class Call>
  void RunPass(UpdateList& list, unsigned char leftOut, Call call);
  /// After a component's running_ or started_ changed.
  void NoteRunning(const Component& c);
  unsigned char LateLeftOut() const { return drawn_ ? 0 : kHookLateUpdateDrawsOnly; }
  bool released_ = false;  // a list above holds a null
  std::vector<Component*> pendingAwake_;
  int buildDepth_ = 0;
  std::vector<std::unique_ptr<CoroutineSlot>> coroutines_;
  std::vector<TimedCall> timedCalls_;
  std::vector<std::weak_ptr<void>> destroyQueueLife_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  std::map<std::string, Template> templates_;
  std::map<int, std::string> templateIds_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<System*> systemBySlot_;  // by SystemSlot<T>(), null where none was added
  std::uint64_t nextObjectId_ = 1;
  bool hasUnstarted_ = false;
  bool tearingDown_ = false;
  bool drawn_ = true;
  Scene* previous_ = nullptr;
};

}  // namespace engine
