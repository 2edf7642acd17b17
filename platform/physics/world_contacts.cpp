// Begin-contacts: recorded while Box2D steps, delivered to the components once it is done.
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/object.h"
#include "platform/physics/world_internal.h"

namespace engine::detail {

namespace {

bool Live(const Collider2D& c) { return c.isActiveAndEnabled() && !DestroyPending(c.gameObject()); }

// Calls `fn` on every component of `obj` that exists when the dispatch starts, while the object
// stays active and alive: a callback may deactivate or destroy it, or add components.
template <class Fn>
void Send(Object* obj, Fn&& fn) {
  if (!obj) return;
  Ref<Object> guard(obj);
  // Only a destroy request or a change of parent can doom it: the walk up is made again after one.
  auto tree = [] { return Object::destroyRequests() + Object::parentChanges(); };
  std::uint64_t seen = tree();
  bool doomed = DestroyPending(*obj);
  const std::size_t n = obj->components().size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!guard) return;
    if (tree() != seen) {
      seen = tree();
      doomed = DestroyPending(*obj);
    }
    if (!obj->activeInHierarchy() || doomed) return;
    if (i >= obj->components().size()) return;
    Component* c = obj->components()[i].get();
    if (!c->destroyed()) fn(*c);
  }
}

}  // namespace

// The Rigidbody2D's object when the collider sits on a child of it, else null.
Object* WorldImpl::BodyObjectBesides(const Collider2D& c) {
  const ColliderSlot* s = c.slot_;
  Object* o = (s && s->body && s->body->rigidbody) ? s->body->object : nullptr;
  return o == &c.gameObject() ? nullptr : o;
}

void WorldImpl::BeginContact(b2Contact* contact) {
  ColliderSlot* a = SlotOf(contact->GetFixtureA());
  ColliderSlot* b = SlotOf(contact->GetFixtureB());
  if (!a || !b) return;
  ContactEvent ev;
  ev.a.Reset(a->collider);
  ev.b.Reset(b->collider);
  ev.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (!ev.sensor) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    ev.normal = wm.normal;
  }
  events_.push_back(std::move(ev));
}

bool WorldImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  // Called for every new broad-phase pair (thousands a step among crowded balls), so the layer is
  // read from the fixture itself rather than through its slot.
  const int la = fa->GetFilterData().groupIndex, lb = fb->GetFilterData().groupIndex;
  if (la < 0 || lb < 0) return true;
  return !Ignored(la, lb);
}

void WorldImpl::DropRepeatedPairs() {
  if (events_.size() < 2) return;
  pairScratch_.clear();
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Collider2D* a = events_[i].a.get();
    const Collider2D* b = events_[i].b.get();
    if (std::less<const Collider2D*>()(b, a)) std::swap(a, b);
    pairScratch_.push_back({a, b, i});
  }
  auto less = [](const PairKey& x, const PairKey& y) {
    std::less<const Collider2D*> lt;
    if (x.lo != y.lo) return lt(x.lo, y.lo);
    if (x.hi != y.hi) return lt(x.hi, y.hi);
    return x.index < y.index;
  };
  std::sort(pairScratch_.begin(), pairScratch_.end(), less);
  bool any = false;
  for (std::size_t i = 1; i < pairScratch_.size(); ++i) {
    const PairKey& prev = pairScratch_[i - 1];
    const PairKey& cur = pairScratch_[i];
    if (cur.lo == prev.lo && cur.hi == prev.hi) {
      events_[cur.index].repeat = true;  // the later one goes
      any = true;
    }
  }
  if (!any) return;
  std::erase_if(events_, [](const ContactEvent& ev) { return ev.repeat; });
}

void WorldImpl::Deliver() {
  delivering = true;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const ContactEvent& ev = events_[i];
    Collider2D* ca = ev.a.get();
    Collider2D* cb = ev.b.get();
    // An earlier callback may have switched either side off or destroyed it.
    if (!ca || !cb || !Live(*ca) || !Live(*cb)) continue;
    Object* oa = &ca->gameObject();
    Object* ob = &cb->gameObject();
    Object* ra = BodyObjectBesides(*ca);
    Object* rb = BodyObjectBesides(*cb);
    Ref<Object> refA(oa), refB(ob);
    if (ev.sensor) {
      auto toA = [&](Component& c) {
        if (Object* o = refB.get()) c.OnTriggerEnter(*o);
      };
      auto toB = [&](Component& c) {
        if (Object* o = refA.get()) c.OnTriggerEnter(*o);
      };
      Send(oa, toA);
      Send(ra, toA);
      Send(ob, toB);
      Send(rb, toB);
    } else {
      const Collision forA{ob, ev.normal.x, ev.normal.y};
      const Collision forB{oa, -ev.normal.x, -ev.normal.y};
      auto toA = [&](Component& c) { c.OnCollisionEnter(forA); };
      auto toB = [&](Component& c) { c.OnCollisionEnter(forB); };
      Send(oa, toA);
      Send(ra, toA);
      Send(ob, toB);
      Send(rb, toB);
    }
  }
  events_.clear();
  delivering = false;
}

}  // namespace engine::detail
