/*
 * Runs the life of a scene's objects and components: creation, per-frame passes, timed work and
 * deferred freeing. An attached component goes through Awake, OnEnable, Start and then the update
 * passes, with awoken_, running_ and started_ recording how far it got. Destroy only marks or
 * queues; FlushDestroys does the freeing, so callbacks can condemn objects while a pass is walking
 * its lists. Released components leave null places, which are closed up at the end of the flush.
 * Coroutines and timed calls hold a weak life token of their owner and are polled against the Time
 * clocks.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <atomic>

#include "platform/core/check.h"
#include "platform/core/time.h"

namespace engine {

namespace {
Scene* g_current = nullptr;
}  // namespace

// Scenes nest like a stack: the newest is Current(), and its destructor hands back to previous_.
Scene::Scene() : previous_(g_current) { g_current = this; }

Scene::~Scene() {
  tearingDown_ = true;
  // Sequences go first, while the objects their frames may refer to still exist.
  for (auto& slot : coroutines_)
    if (slot->handle && !slot->running) slot->handle.destroy();
  coroutines_.clear();
  timedCalls_.clear();
  // All running components are disabled before any gets OnDestroy here, and the objects are freed
  // only after both rounds, with roots_.
  for (Component* c : components_) {
    if (!c || c->destroyed_) continue;
    if (c->running_) {
      c->running_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : components_)
    if (c && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  components_.clear();
  fixedUpdaters_ = {};
  updaters_ = {};
  lateUpdaters_ = {};
  roots_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() { return g_current; }

std::size_t Scene::NextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

bool Scene::CheckNewSystem(bool isNew) { return ENGINE_CHECK(isNew, "a system of this type is already added"); }

Object* Scene::CreateObject(const std::string& name, Object* parent) {
  auto obj = std::make_unique<Object>(*this, name);
  Object* raw = obj.get();
  raw->parent_ = parent;
  raw->Touch();
  auto& list = parent ? parent->children_ : roots_;
  list.push_back(std::move(obj));
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return raw;
}

// ---- components and lifecycle ------------------------------------------------------------

void Scene::OnComponentAttached(Component& c) {
  // The place is remembered so that ReleaseComponent can find the entry without a search.
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.all.push_back(&c);
  if (c.hooks_ & kHookUpdate) updaters_.all.push_back(&c);
  if (c.hooks_ & kHookLateUpdate) lateUpdaters_.all.push_back(&c);
  if (buildDepth_ > 0) pendingAwake_.push_back(&c);
  else Awaken(c);
}

void Scene::Awaken(Component& c) {
  if (c.destroyed_ || c.awoken_) return;
  // Marked before the call, so that an Awake that leads back here does not run twice.
  c.awoken_ = true;
  c.Awake();
  // Awake may have disabled, deactivated or already enabled the component, so each condition is
  // read afresh.
  if (!c.destroyed_ && c.enabled_ && c.object_->activeInHierarchy() && !c.running_) {
    c.running_ = true;
    hasUnstarted_ = true;
    c.OnEnable();
  }
}

Scene::BuildScope::BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }
// Only the outermost scope wakes the queue. A scope that opens and closes inside one of those
// Awakes drains the queue itself from the start; awoken_ passes over those already done, and the
// emptied queue ends the outer loop.
Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ > 0) return;
  // Awake may itself build objects; those queue behind and run in this same loop.
  for (std::size_t i = 0; i < scene_.pendingAwake_.size(); ++i) scene_.Awaken(*scene_.pendingAwake_[i]);
  scene_.pendingAwake_.clear();
}

void Scene::RunPendingStarts() {
  if (!hasUnstarted_) return;
  // Lowered before the loop, so that a component enabled by some Start raises it again. Later
  // places are still reached in this walk, earlier ones at the next call.
  hasUnstarted_ = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->running_) continue;
    c->started_ = true;
    NoteRunning(*c);
    c->Start();
  }
}

void Scene::NoteRunning(const Component& c) {
  if (!c.started_) return;  // on no pass before its start either way
  auto note = [&](UpdateList& list, unsigned char leftOut) {
    // Any change makes the cached `running` list out of date, but only a component that starts
    // running bumps `woken`, which makes a pass under way look beyond its cache.
    list.stale = true;
    if (c.running_ && !(c.hooks_ & leftOut)) ++list.woken;
  };
  if (c.hooks_ & kHookFixedUpdate) note(fixedUpdaters_, 0);
  if (c.hooks_ & kHookUpdate) note(updaters_, 0);
  if (c.hooks_ & kHookLateUpdate) note(lateUpdaters_, LateLeftOut());
}

// Components made during a pass wait for the next one; the list may grow meanwhile, so by place.
// Places stay put during a pass: components are released only with the frame's destroys, which
// also mark the lists stale.
template <class Call>
void Scene::RunPass(UpdateList& list, unsigned char leftOut, Call call) {
  const std::size_t n = list.all.size();
  if (list.stale) {
    list.running.clear();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = list.all[i]; c && c->running_ && c->started_ && !(c->hooks_ & leftOut))
        list.running.push_back({c, static_cast<std::uint32_t>(i)});
    // Cleared before the calls, so a change made during this pass leads to a rebuild at the next.
    list.stale = false;
  }
  // A place left out held a component not running then; while none starts running, a walk of
  // the whole list would pass over it too.
  const std::uint64_t woken = list.woken;
  std::size_t next = 0;
  // With places A, B, C, D and B stopped, the cache holds A at 0, C at 2 and D at 3. If A's call
  // wakes an already started B, the walk breaks with next = 1 and the second loop runs B, C and D.
  // If C wakes B, next is 3, so only D follows and B waits for the next pass.
  for (const UpdateList::Running& r : list.running) {
    if (list.woken != woken) break;
    next = r.at + 1;
    // An earlier call in this pass may have stopped a cached component.
    if (r.c->running_ && r.c->started_) call(*r.c);
  }
  if (list.woken == woken) return;
  for (std::size_t i = next; i < n; ++i)
    if (Component* c = list.all[i]; c && c->running_ && c->started_ && !(c->hooks_ & leftOut)) call(*c);
}

void Scene::FixedUpdateAll() {
  RunPass(fixedUpdaters_, 0, [](Component& c) { c.FixedUpdate(); });
}

void Scene::UpdateAll() {
  RunPass(updaters_, 0, [](Component& c) { c.Update(); });
}

void Scene::LateUpdateAll() {
  RunPass(lateUpdaters_, LateLeftOut(), [](Component& c) { c.LateUpdate(); });
}

void Scene::BroadcastApplicationPause(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->running_) c->OnApplicationPause(paused);
}

// Unlike the pause broadcast, this also reaches disabled components, provided they have been
// awoken and not destroyed.
void Scene::BroadcastApplicationQuit() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && !c->destroyed_ && c->awoken_) c->OnApplicationQuit();
}

std::size_t Scene::componentCount() const {
  return static_cast<std::size_t>(
      std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}

// ---- templates -----------------------------------------------------------------------------

void Scene::RegisterTemplate(Template t) {
  ENGINE_CHECK(!templateIds_.count(t.id) || templateIds_[t.id] == t.name, "two templates share an id");
  templateIds_[t.id] = t.name;
  std::string key = t.name;
  templates_[key] = std::move(t);
}

const Template* Scene::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

const Template* Scene::FindTemplate(int id) const {
  auto it = templateIds_.find(id);
  return it == templateIds_.end() ? nullptr : FindTemplate(it->second);
}

Object* Scene::Instantiate(const Template& t, Object* parent, Vec3 worldPosition, float rotation) {
  if (!ENGINE_CHECK(!parent || !parent->destroyed(), "Instantiate under a destroyed parent")) parent = nullptr;
  // Holds back Awake until the return, when the pose below is already set; within an outer scope
  // it waits longer still.
  BuildScope scope(*this);
  Object* root = CreateObject(t.name, parent);
  t.build(*root);
  root->SetPosition(worldPosition);
  // The world angle less the parent's: 90 under a parent at 30 stores 60.
  root->SetLocalRotation(rotation - (parent ? parent->rotation() : 0.f));
  return root;
}

Object* Scene::Instantiate(const std::string& templateName, Object* parent, Vec3 worldPosition, float rotation) {
  const Template* t = FindTemplate(templateName);
  if (!ENGINE_CHECK(t != nullptr, "Instantiate of an unknown template")) return nullptr;
  return Instantiate(*t, parent, worldPosition, rotation);
}

// ---- finding -------------------------------------------------------------------------------

std::vector<Object*> Scene::ActiveObjects() const {
  std::vector<Object*> out;
  for (auto& r : roots_) {
    if (!r->activeSelf()) continue;
    out.push_back(r.get());
    auto below = r->ActiveDescendants();
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

Object* Scene::Find(const std::string& name) const {
  for (Object* o : ActiveObjects())
    if (o->name == name && !o->destroyed()) return o;
  return nullptr;
}

Object* Scene::FindWithTag(const std::string& tag) const {
  for (Object* o : ActiveObjects())
    if (o->tag == tag && !o->destroyed()) return o;
  return nullptr;
}

// ---- destroying ----------------------------------------------------------------------------

void Scene::Destroy(Object* obj) {
  if (!ENGINE_CHECK(obj != nullptr, "Destroy(null)")) return;
  if (obj->destroyRequested_) return;
  obj->BeforeChange();
  obj->destroyRequested_ = true;
  ++Object::destroyRequests_;
  obj->Touch();
  destroyQueue_.push_back(obj);
  // The token tells FlushDestroys whether the object has since been freed along with an ancestor.
  destroyQueueLife_.push_back(obj->life());
}

void Scene::Destroy(Object* obj, float delay) {
  if (!ENGINE_CHECK(obj != nullptr, "Destroy(null, delay)")) return;
  if (delay <= 0) return Destroy(obj);
  timedDestroys_.push_back({obj->life(), obj, Time::time() + delay});
}

void Scene::Destroy(Component* c) {
  if (!ENGINE_CHECK(c != nullptr, "Destroy(null component)")) return;
  componentDestroyQueue_.push_back(c);
}

void Scene::ReleaseComponent(Component& c) {
  if (c.running_) {
    c.running_ = false;
    c.OnDisable();
  }
  StopCoroutines(c);
  CancelTimedCalls(c, nullptr);
  if (!c.destroyed_) {
    c.destroyed_ = true;
    c.OnDestroy();
  }
  if (c.sceneIndex_ < components_.size() && components_[c.sceneIndex_] == &c) {
    // Nulled, not erased, so that walks by index further up the call stack keep their places.
    components_[c.sceneIndex_] = nullptr;
    released_ = true;
  }
  auto drop = [&](UpdateList& list) {
    auto it = std::find(list.all.begin(), list.all.end(), &c);
    if (it != list.all.end()) *it = nullptr;
    list.stale = true;
  };
  if (c.hooks_ & kHookFixedUpdate) drop(fixedUpdaters_);
  if (c.hooks_ & kHookUpdate) drop(updaters_);
  if (c.hooks_ & kHookLateUpdate) drop(lateUpdaters_);
}

void Scene::CompactComponents() {
  if (!released_) return;
  released_ = false;
  std::erase(components_, nullptr);
  // Once [A, null, C] has become [A, C], C's index must go from 2 to 1.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  for (UpdateList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) {
    std::erase(list->all, nullptr);
    list->stale = true;  // the places moved
  }
}

void Scene::NotifyDestroyed(Object& obj) {
  // Systems hear of children before their parent, while the whole subtree is still in memory.
  for (auto& ch : obj.children_) NotifyDestroyed(*ch);
  for (auto& s : systems_) s->OnObjectDestroyed(obj);
}

void Scene::DestroyNow(Object& obj) {
  // Callbacks first (children before their parent), then free the whole subtree at once.
  std::vector<Object*> order;
  std::vector<Object*> stack{&obj};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // Parents land in `order` before their children, so the reverse walk below runs children
    // first. For A with children B and C, `order` is A, C, B and the callbacks go B, C, A.
    order.push_back(o);
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    (*it)->BeforeChange();
    (*it)->destroyRequested_ = true;
    ++Object::destroyRequests_;
    (*it)->Touch();
    for (auto& c : (*it)->components_) ReleaseComponent(*c);
  }
  NotifyDestroyed(obj);
  Object* parent = obj.parent_;
  auto& list = parent ? parent->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &obj; });
  if (it != list.end()) list.erase(it);  // frees obj
  if (parent) parent->TouchChildren();
}

void Scene::FlushDestroys() {
  const double now = Time::time();
  for (std::size_t i = 0; i < timedDestroys_.size();) {
    auto& td = timedDestroys_[i];
    if (td.life.expired()) {
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
    } else if (td.at <= now) {
      // `td` refers into the vector, so the pointer is copied out before the erase. The index
      // stays, as the next entry has moved into this place.
      Object* o = td.obj;
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
      Destroy(o);
    } else {
      ++i;
    }
  }
  // Destroy callbacks may queue more destroys; keep going until the queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    // Taken out of the member first, since callbacks push into these queues; what they add is
    // handled by the next round.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      Object& owner = *c->object_;
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(), [&](auto& u) { return u.get() == c; });
      if (it == owner.components_.end()) continue;
      ReleaseComponent(*c);
      owner.components_.erase(it);
    }
    auto objs = std::move(destroyQueue_);
    auto lives = std::move(destroyQueueLife_);
    destroyQueue_.clear();
    destroyQueueLife_.clear();
    for (std::size_t i = 0; i < objs.size(); ++i)
      if (!lives[i].expired()) DestroyNow(*objs[i]);
  }
  // Only now, with the callbacks of this flush finished, may places move.
  CompactComponents();
}

// ---- timed sequences -----------------------------------------------------------------------

void Scene::StartCoroutine(Component& owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return;
  auto slot = std::make_unique<CoroutineSlot>();
  slot->owner = &owner;
  slot->ownerLife = owner.life();
  slot->handle = h;
  // The awaiters find the slot through the promise, so it must be set before the first resume.
  h.promise().slot = slot.get();
  CoroutineSlot& ref = *slot;
  coroutines_.push_back(std::move(slot));
  // Runs the body at once up to its first wait. `ref` stays good if that body starts more
  // sequences, since the list holds the slots by pointer.
  Resume(ref);
}

void Scene::Resume(CoroutineSlot& slot) {
  slot.wait = CoroutineSlot::WaitKind::None;
  // While this is set, StopCoroutines only marks the slot dead, because a coroutine frame cannot
  // be destroyed while it executes; the check after resume() then frees it.
  slot.running = true;
  slot.handle.resume();
  slot.running = false;
  if (slot.handle.done() || slot.dead) {
    slot.handle.destroy();
    slot.handle = {};
    slot.dead = true;
  }
}

void Scene::StopCoroutines(Component& owner) {
  for (auto& slot : coroutines_) {
    if (slot->owner != &owner || slot->dead) continue;
    slot->dead = true;
    if (!slot->running && slot->handle) {
      slot->handle.destroy();
      slot->handle = {};
    }
  }
}

void Scene::RunCoroutines() {
  const double now = Time::time(), real = Time::realtime();
  const long long frame = Time::frameCount();
  // Only sequences that existed before this pass; new ones already ran up to their first wait.
  for (std::size_t i = 0, n = coroutines_.size(); i < n; ++i) {
    CoroutineSlot& s = *coroutines_[i];
    if (s.dead || s.ownerLife.expired()) continue;
    bool ready = false;
    switch (s.wait) {
      case CoroutineSlot::WaitKind::GameTime: ready = now >= s.wakeAt; break;
      case CoroutineSlot::WaitKind::RealTime: ready = real >= s.wakeAt; break;
      case CoroutineSlot::WaitKind::Frame: ready = frame >= s.wakeFrame; break;
      case CoroutineSlot::WaitKind::None: ready = false; break;
    }
    if (ready) Resume(s);
  }
  coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                   [](auto& s) {
                                     if (!s->dead && s->ownerLife.expired()) {
                                       if (s->handle && !s->running) s->handle.destroy();
                                       return true;
                                     }
                                     return s->dead && !s->running;
                                   }),
                    coroutines_.end());
}

std::size_t Scene::coroutineCount() const {
  return static_cast<std::size_t>(std::count_if(coroutines_.begin(), coroutines_.end(), [](auto& s) { return !s->dead; }));
}

// ---- timed calls ---------------------------------------------------------------------------

void Scene::AddTimedCall(Component& owner, const std::string& name, std::function<void()> fn, float delay, float rate,
                         bool repeat) {
  timedCalls_.push_back({&owner, owner.life(), name, std::move(fn), Time::time() + delay, rate, repeat});
}

void Scene::CancelTimedCalls(Component& owner, const std::string* name) {
  // Only marked: RunTimedCalls may be walking the list by index, and it erases the dead at its
  // end.
  for (auto& t : timedCalls_)
    if (t.owner == &owner && (!name || t.name == *name)) t.dead = true;
}

bool Scene::HasTimedCall(const Component& owner, const std::string& name) const {
  for (auto& t : timedCalls_)
    if (t.owner == &owner && !t.dead && t.name == name) return true;
  return false;
}

void Scene::RunTimedCalls() {
  const double now = Time::time();
  for (std::size_t i = 0, n = timedCalls_.size(); i < n; ++i) {
    // Copy out: the call may add timed calls and reallocate the list.
    if (timedCalls_[i].dead || timedCalls_[i].ownerLife.expired()) {
      timedCalls_[i].dead = true;
      continue;
    }
    if (timedCalls_[i].at > now) continue;
    auto fn = timedCalls_[i].fn;
    if (timedCalls_[i].repeat) {
      // A slow frame runs a repeating call once, then it keeps its rhythm from now on.
      double next = timedCalls_[i].at + timedCalls_[i].rate;
      // With at = 1.0 and rate 0.5, a run at 1.2 sets 1.5; a late run at 2.3 finds 1.5 already
      // past and sets 2.8.
      timedCalls_[i].at = next > now ? next : now + timedCalls_[i].rate;
    } else {
      timedCalls_[i].dead = true;
    }
    // Called after the entry is updated, so a call that cancels its own name stays cancelled and
    // is not scheduled again.
    fn();
  }
  timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(), [](auto& t) { return t.dead; }), timedCalls_.end());
}

// ---- awaiters ------------------------------------------------------------------------------

void Wait::await_suspend(Task::Handle h) const noexcept {
  // Suspending only notes the wake-up condition in the slot; RunCoroutines polls it, so a wait
  // ends at the first pass at or after the time, not exactly on it.
  CoroutineSlot* s = h.promise().slot;
  s->wait = CoroutineSlot::WaitKind::GameTime;
  s->wakeAt = Time::time() + seconds;
}

void WaitRealtime::await_suspend(Task::Handle h) const noexcept {
  CoroutineSlot* s = h.promise().slot;
  s->wait = CoroutineSlot::WaitKind::RealTime;
  s->wakeAt = Time::realtime() + seconds;
}

void NextFrame::await_suspend(Task::Handle h) const noexcept {
  CoroutineSlot* s = h.promise().slot;
  s->wait = CoroutineSlot::WaitKind::Frame;
  // Awaited in frame 10, this is ready from 11 on; RunCoroutines compares with >=, so a frame
  // without a pass only delays it.
  s->wakeFrame = Time::frameCount() + 1;
}

}  // namespace engine
