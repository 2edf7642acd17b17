// Bodies and fixtures made and unmade as components come and go.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/physics/world_internal.h"

namespace engine::detail {

namespace {

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

Rigidbody2D* FindRigidbody(const Object& obj) {
  for (const Object* o = &obj; o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& v, std::size_t index) {
  if (index + 1 != v.size()) {
    v[index] = std::move(v.back());
    v[index]->index = index;
  }
  v.pop_back();
}

}  // namespace

Lineage LineageOf(const Object& obj) {
  Lineage l;
  for (const Object* o = &obj; o; o = o->parent()) {
    const Vec2 s = o->localScale();
    l.scale = {l.scale.x * s.x, l.scale.y * s.y};
    l.destroyed |= o->destroyed();
  }
  return l;
}

bool DestroyPending(const Object& obj) {
  for (const Object* o = &obj; o; o = o->parent())
    if (o->destroyed()) return true;
  return false;
}

WorldImpl::WorldImpl() {
  LinkQuietTimers();
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetContinuousPhysics(physics_tuning::kDefaultContinuousPhysics);
}

WorldImpl::~WorldImpl() {
  // A body still here has its component, so its object too: it gets what it is owed.
  PayPoses();
  // Components that outlive the world forget it; the b2World frees the Box2D side.
  for (auto& s : colliders) {
    s->collider->slot_ = nullptr;
    s->collider->world_ = nullptr;
  }
  for (auto& r : bodies)
    if (r->rigidbody) {
      r->rigidbody->record_ = nullptr;
      r->rigidbody->world_ = nullptr;
    }
}

float WorldImpl::SafeMass(const Rigidbody2D& rb) {
  return (rb.mass > 0 && std::isfinite(rb.mass)) ? rb.mass : physics_tuning::kFallbackMass;
}

// ---- bodies ----------------------------------------------------------------------------------

BodyRecord* WorldImpl::NewRecord(Object& obj, Rigidbody2D* rb, b2BodyType type) {
  auto rec = std::make_unique<BodyRecord>();
  const Vec3 p = obj.position();
  const float rot = obj.rotation();
  b2BodyDef def;
  def.type = type;
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rot)) {
    def.position.Set(p.x, p.y);
    def.angle = rot * kDeg2Rad;
  }
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(rec.get());
  if (rb) {
    def.fixedRotation = rb->fixedRotation;
    def.gravityScale = rb->gravityScale;
    def.linearDamping = std::max(0.f, rb->linearDamping);
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->fixedRotation ? 0.f : rb->angularVelocity_ * kDeg2Rad;
    def.enabled = rb->isActiveAndEnabled() && !LineageOf(obj).destroyed;
    rec->enabled = def.enabled;
    rec->type = rb->bodyType;
    rec->mass = rb->mass;
    rec->gravityScale = rb->gravityScale;
    rec->linearDamping = rb->linearDamping;
    rec->fixedRotation = rb->fixedRotation;
  }
  rec->body = world.CreateBody(&def);
  rec->owner = this;
  rec->object = &obj;
  rec->rigidbody = rb;
  rec->last = {p.x, p.y, p.z, rot};
  rec->syncedPosition = rec->body->GetPosition();
  rec->syncedAngle = rec->body->GetAngle();
  rec->index = bodies.size();
  bodies.push_back(std::move(rec));
  ++bodyGeneration_;
  clockSeen_ = 0;  // its object's transform is not kept yet
  BallPathMayChange(*bodies.back());
  return bodies.back().get();
}

void WorldImpl::DestroyRecord(BodyRecord& rec) {
  DropFromOwed(rec);
  StaticsMayChange(rec);
  BallPathMayChange();
  world.DestroyBody(rec.body);
  if (!rec.rigidbody) staticBodies_.erase(rec.object);
  SwapRemove(bodies, rec.index);
}

BodyRecord* WorldImpl::EnsureStaticBody(Object& obj) {
  auto it = staticBodies_.find(&obj);
  if (it != staticBodies_.end()) return it->second;
  BodyRecord* rec = NewRecord(obj, nullptr, b2_staticBody);
  staticBodies_[&obj] = rec;
  return rec;
}

BodyRecord* WorldImpl::EnsureBody(Rigidbody2D& rb) {
  if (rb.record_) return rb.record_;
  if (!ENGINE_CHECK(!world.IsLocked(), "physics body made during a step")) return nullptr;
  BodyRecord* rec = NewRecord(rb.gameObject(), &rb, ToB2(rb.bodyType));
  rb.record_ = rec;
  ApplyMass(*rec);
  // Colliders below that were attached elsewhere (static, or an ancestor's body) move to this one.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true)) {
    ColliderSlot* s = c->slot_;
    if (s && s->body && s->body != rec && FindRigidbody(c->gameObject()) == &rb) {
      Detach(*s);
      Attach(*s);
    }
  }
  return rec;
}

void WorldImpl::RigidbodyEnabled(Rigidbody2D& rb) {
  BodyRecord* rec = EnsureBody(rb);
  if (!rec || LineageOf(rb.gameObject()).destroyed) return;
  SetEnabled(*rec, true);
  if (rec->body->GetType() != b2_staticBody) rec->body->SetAwake(true);
}

void WorldImpl::RigidbodyDisabled(Rigidbody2D& rb) {
  if (rb.record_) SetEnabled(*rb.record_, false);
}

void WorldImpl::SetEnabled(BodyRecord& rec, bool enabled) {
  StaticsMayChange(rec);
  BallPathMayChange(rec);
  rec.enabled = enabled;
  // A body on the ball path stays out of Box2D.
  const bool inBox2D = enabled && !rec.onBallPath;
  if (rec.body->IsEnabled() != inBox2D) {
    rec.GiveBox2DPose();  // its proxies are made where it stands
    rec.body->SetEnabled(inBox2D);
  }
}

void WorldImpl::RemoveRigidbody(Rigidbody2D& rb, bool reattach) {
  BodyRecord* rec = rb.record_;
  if (!rec) return;
  if (!ENGINE_CHECK(!world.IsLocked(), "physics body removed during a step")) return;
  // Keep the velocity for a body made again later (not expected, but cheap).
  const b2Vec2 v = rec->body->GetLinearVelocity();
  rb.velocity_ = {v.x, v.y};
  // Its colliders fall back to the next body up the tree, or become static, unless they go too.
  const std::vector<ColliderSlot*> attached = rec->slots;
  for (ColliderSlot* s : attached) {
    Detach(*s);
    if (reattach && s->wanted && !LineageOf(s->collider->gameObject()).destroyed) Attach(*s);
  }
  rb.record_ = nullptr;
  DestroyRecord(*rec);
}

void WorldImpl::ObjectGone(Object& obj) {
  auto it = staticBodies_.find(&obj);
  if (it == staticBodies_.end()) return;
  BodyRecord* rec = it->second;
  const std::vector<ColliderSlot*> attached = rec->slots;
  for (ColliderSlot* s : attached) {
    s->wanted = false;
    Detach(*s);  // the last one destroys the record
  }
}

void WorldImpl::ApplyMass(BodyRecord& rec) {
  if (!rec.rigidbody) return;
  b2Body* b = rec.body;
  rec.mass = rec.rigidbody->mass;
  if (b->GetType() != b2_dynamicBody) return;
  rec.GiveBox2DPose();
  // The shapes (density 1) give the centre and the inertia's distribution; the mass is ours.
  b->ResetMassData();
  b2MassData shapes;
  b->GetMassData(&shapes);
  const float m = SafeMass(*rec.rigidbody);
  b2MassData md;
  md.mass = m;
  md.center = shapes.center;
  md.I = shapes.mass > 0 ? shapes.I * (m / shapes.mass) : 0.f;
  b->SetMassData(&md);
}

void WorldImpl::ApplySettings(BodyRecord& rec, bool destroyPending) {
  Rigidbody2D& rb = *rec.rigidbody;
  b2Body* b = rec.body;
  rec.GiveBox2DPose();
  const bool enabled = rb.isActiveAndEnabled() && !destroyPending;
  if (enabled != rec.enabled) SetEnabled(rec, enabled);
  bool mass = rb.mass != rec.mass;
  if (rb.bodyType != rec.type) {
    rec.type = rb.bodyType;
    b->SetType(ToB2(rb.bodyType));
    staticsChanged = true;
    BallPathMayChange(rec);
    mass = true;
  }
  if (rb.fixedRotation != rec.fixedRotation) {
    rec.fixedRotation = rb.fixedRotation;
    // Box2D drops the spin on either change; a body let loose keeps the one it was given.
    b->SetFixedRotation(rb.fixedRotation);
    BallPathMayChange(rec);
    if (!rb.fixedRotation) b->SetAngularVelocity(rb.angularVelocity_ * kDeg2Rad);
    mass = true;
  }
  if (rb.gravityScale != rec.gravityScale) {
    rec.gravityScale = rb.gravityScale;
    b->SetGravityScale(rb.gravityScale);
    BallPathMayChange(rec);
  }
  if (rb.linearDamping != rec.linearDamping) {
    rec.linearDamping = rb.linearDamping;
    b->SetLinearDamping(std::max(0.f, rb.linearDamping));
    BallPathMayChange(rec);
  }
  if (mass) ApplyMass(rec);
}

// ---- colliders -------------------------------------------------------------------------------

void WorldImpl::RegisterCollider(Collider2D& c) {
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  slot->index = colliders.size();
  c.slot_ = slot.get();
  c.world_ = this;
  colliders.push_back(std::move(slot));
}

void WorldImpl::UnregisterCollider(Collider2D& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  s->wanted = false;
  Detach(*s);
  c.slot_ = nullptr;
  SwapRemove(colliders, s->index);
}

void WorldImpl::ColliderEnabled(Collider2D& c) {
  ColliderSlot* s = c.slot_;
  if (!s || s->body) return;
  s->wanted = true;
  Attach(*s);
}

void WorldImpl::ColliderDisabled(Collider2D& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  s->wanted = false;
  Detach(*s);
}

void WorldImpl::Attach(ColliderSlot& s) {
  if (!ENGINE_CHECK(!world.IsLocked(), "collider attached during a step")) return;
  Object& obj = s.collider->gameObject();
  const Lineage lin = LineageOf(obj);
  if (lin.destroyed) {
    s.wanted = false;
    return;
  }
  Rigidbody2D* rb = FindRigidbody(obj);
  BodyRecord* rec = rb ? EnsureBody(*rb) : EnsureStaticBody(obj);
  if (!rec) return;
  if (s.body) return;  // EnsureBody already adopted it
  s.body = rec;
  rec->slots.push_back(&s);
  BallPathMayChange(*rec);
  s.material = MaterialFor(*s.collider);
  s.shape = KeyFor(s, lin.scale);
  s.shapeStamp = 0;
  CreateFixture(s);
}

void WorldImpl::Detach(ColliderSlot& s) {
  BodyRecord* rec = s.body;
  if (!rec) return;
  DestroyFixture(s);
  s.body = nullptr;
  BallPathMayChange(*rec);
  if (rec->ball.slot == &s) rec->ball.slot = nullptr;  // the rest waits for the next choice
  rec->slots.erase(std::find(rec->slots.begin(), rec->slots.end(), &s));
  if (!rec->rigidbody && rec->slots.empty()) DestroyRecord(*rec);
}

void WorldImpl::CreateFixture(ColliderSlot& s) {
  BodyRecord& rec = *s.body;
  const char* why = nullptr;
  b2CircleShape circle;
  b2PolygonShape polygon;
  const bool isCircle = s.shape.desc.kind == ShapeDesc::Kind::Circle;
  const bool ok = isCircle ? BuildCircle(s.shape, circle, &why) : BuildPolygon(s.shape, polygon, &why);
  if (!ok) {
    if (why && !s.reported) {
      s.reported = true;
      Log::Error(std::string(why) + " (object \"" + s.collider->gameObject().name + "\"); it makes no contacts");
    }
    return;
  }
  b2FixtureDef def;
  def.shape = isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  def.friction = s.material.friction;
  def.restitution = s.material.restitution;
  def.restitutionThreshold = s.material.restitutionThreshold;
  def.isSensor = s.material.trigger;
  def.density = s.material.trigger ? 0.f : 1.f;  // triggers do not shift the centre of mass
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
  def.filter.groupIndex = FilterLayer(s.material.layer);
  rec.GiveBox2DPose();
  s.fixture = rec.body->CreateFixture(&def);
  s.serial = ++nextSerial_;
  StaticsMayChange(rec);
  BallPathMayChange(rec);
  ApplyMass(rec);
  if (rec.body->GetType() != b2_staticBody) rec.body->SetAwake(true);
}

void WorldImpl::DestroyFixture(ColliderSlot& s) {
  if (!s.fixture) return;
  if (!ENGINE_CHECK(!world.IsLocked(), "collider removed during a step")) return;
  s.body->GiveBox2DPose();
  s.body->body->DestroyFixture(s.fixture);
  StaticsMayChange(*s.body);
  BallPathMayChange(*s.body);
  s.fixture = nullptr;
  ApplyMass(*s.body);
}

Material WorldImpl::MaterialFor(const Collider2D& c) {
  Material m;
  m.trigger = c.isTrigger;
  m.friction = std::max(0.f, c.friction);
  m.restitution = std::max(0.f, c.restitution);
  m.restitutionThreshold = std::max(0.f, c.restitutionThreshold);
  m.layer = c.gameObject().layer;
  return m;
}

ShapeKey WorldImpl::KeyFor(const ColliderSlot& s, Vec2 scale) const {
  ShapeKey k;
  k.desc = s.collider->Describe();
  k.scale = scale;
  const Object& obj = s.collider->gameObject();
  if (s.body && s.body->object != &obj) {
    // A collider on a child of the body's object: its place in the body's frame.
    const Object& owner = *s.body->object;
    const Vec3 cp = obj.position(), bp = owner.position();
    const float br = owner.rotation();
    const float r = -br * kDeg2Rad, c = std::cos(r), sn = std::sin(r);
    const float dx = cp.x - bp.x, dy = cp.y - bp.y;
    k.relPosition = {dx * c - dy * sn, dx * sn + dy * c};
    k.relRotation = obj.rotation() - br;
  }
  return k;
}

void WorldImpl::ApplyMaterial(ColliderSlot& s, const Material& m) {
  const Material old = s.material;
  s.material = m;
  if (s.body) {
    StaticsMayChange(*s.body);
    BallPathMayChange(*s.body);
  } else {
    BallPathMayChange();
  }
  b2Fixture* f = s.fixture;
  if (!f) return;
  if (m.trigger != old.trigger) {
    f->SetSensor(m.trigger);
    f->SetDensity(m.trigger ? 0.f : 1.f);
    ApplyMass(*s.body);
  }
  const bool mix =
      m.friction != old.friction || m.restitution != old.restitution || m.restitutionThreshold != old.restitutionThreshold;
  if (mix) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.restitution);
    f->SetRestitutionThreshold(m.restitutionThreshold);
    // Contacts mixed the old values when they began.
    for (b2ContactEdge* e = s.body->body->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      if (c->GetFixtureA() != f && c->GetFixtureB() != f) continue;
      c->ResetFriction();
      c->ResetRestitution();
      c->ResetRestitutionThreshold();
    }
  }
  if (m.layer != old.layer) {
    b2Filter filter = f->GetFilterData();
    filter.groupIndex = FilterLayer(m.layer);
    f->SetFilterData(filter);
    Refilter(s);
  }
}

void WorldImpl::Refilter(ColliderSlot& s) {
  s.fixture->Refilter();
  // Refilter alone finds new pairs only after the next step's solve; this makes that step see them.
  s.body->GiveBox2DPose();
  b2Body* b = s.body->body;
  b->SetTransform(b->GetPosition(), b->GetAngle());
}

void WorldImpl::Reconcile(ColliderSlot& s) {
  // A collider on its body's own object: the body's walk of this Sync already has the lineage.
  const BodyRecord* own =
      s.body && s.body->object == &s.collider->gameObject() && s.body->lineageSync == syncCount_ ? s.body : nullptr;
  const Lineage lin = own ? own->lineage : LineageOf(s.collider->gameObject());
  if (lin.destroyed) {
    // Gone from the physics at once, though the object is freed only at the end of the frame.
    s.wanted = false;
    Detach(s);
    return;
  }
  if (!MaterialAsGiven(s)) {
    const Material m = MaterialFor(*s.collider);
    if (!(m == s.material)) ApplyMaterial(s, m);
  }
  // With no change on the way up from the collider's object (it covers the body's object too),
  // only the collider's own fields can have changed the shape.
  const std::uint64_t stamp = own ? own->worldStamp : s.collider->gameObject().transformStamp();
  if (stamp == s.shapeStamp && s.collider->DescribesAs(s.shape.desc)) return;
  const ShapeKey k = KeyFor(s, lin.scale);
  // A key that is not equal to itself (a NaN) is checked in full every time, as it always was.
  const bool same = k == s.shape;
  s.shapeStamp = k == k ? stamp : 0;
  if (same) return;
  s.shape = k;
  if (!s.fixture) {
    CreateFixture(s);
    return;
  }
  // Reshape in place so touching contacts carry on (no second begin-contact).
  const char* why = nullptr;
  b2Shape* shape = s.fixture->GetShape();
  const bool ok = shape->GetType() == b2Shape::e_circle ? BuildCircle(k, *static_cast<b2CircleShape*>(shape), &why)
                                                        : BuildPolygon(k, *static_cast<b2PolygonShape*>(shape), &why);
  if (!ok) {
    DestroyFixture(s);
    CreateFixture(s);  // logs the reason once
    return;
  }
  s.body->GiveBox2DPose();
  b2Body* b = s.body->body;
  b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the broad-phase boxes
  StaticsMayChange(*s.body);
  if (s.body->onBallPath) BallPathMayChange(*s.body);  // its step keeps the circle
  ApplyMass(*s.body);
}

void WorldImpl::SetIgnore(int a, int b, bool ignore) {
  const std::uint32_t ba = 1u << b, bb = 1u << a;
  ignore_[a] = ignore ? (ignore_[a] | ba) : (ignore_[a] & ~ba);
  ignore_[b] = ignore ? (ignore_[b] | bb) : (ignore_[b] & ~bb);
  BallPathMayChange();
  for (auto& s : colliders)
    if (s->fixture && (s->material.layer == a || s->material.layer == b)) Refilter(*s);
}

}  // namespace engine::detail
