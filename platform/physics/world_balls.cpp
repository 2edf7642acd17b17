// The ball path's step: which bodies take it, the static shapes they meet, and each ball's sweep.
#include <algorithm>
#include <bit>
#include <iterator>
#include <cmath>
#include <cstring>

#include "platform/physics/world_internal.h"

namespace engine::detail {

namespace {

// The one collider with a shape on a ball-path body, or null.
const ColliderSlot* BallSlot(const BodyRecord& rec) {
  for (const ColliderSlot* s : rec.slots)
    if (s->fixture) return s;
  return nullptr;
}

BallShape BallShapeOf(const ColliderSlot* s) {
  BallShape shape;
  if (!s) return shape;
  const auto* circle = static_cast<const b2CircleShape*>(s->fixture->GetShape());
  shape.slot = s;
  shape.centre = circle->m_p;
  shape.radius = circle->m_radius;
  shape.restitution = s->material.restitution;
  shape.restitutionThreshold = s->material.restitutionThreshold;
  shape.layer = FilterLayer(s->material.layer);
  return shape;
}

// The contact's response with friction 0: the normal speed comes back times the restitution, or
// stops below the threshold (as Box2D mixes them: the larger restitution, the smaller threshold).
void Bounce(b2Vec2& v, b2Vec2 n, const BallShape& ball, const StaticShape& s) {
  const float vn = b2Dot(v, n);
  if (vn >= 0) return;
  const float threshold = std::min(ball.restitutionThreshold, s.restitutionThreshold);
  const float e = std::max(ball.restitution, s.restitution);
  v -= ((-vn > threshold ? 1 + e : 1.f) * vn) * n;
}

// Moves a ball-path body, on the record only (see BodyRecord::ahead): whether it moved at all (a
// ball waiting at the launcher keeps the very same pose, and Box2D was never told of that one).
bool MoveBody(BodyRecord& rec, b2Vec2 position) {
  const b2Vec2 now = rec.position();
  if (std::memcmp(&now, &position, sizeof now) == 0) return false;
  rec.flown = position;
  rec.ahead = true;
  return true;
}

// A body whose colliders can come to meet a ball (Box2D's static bodies never meet one).
bool Moves(const BodyRecord& rec) { return rec.enabled && rec.body->GetType() != b2_staticBody; }

}  // namespace

bool WorldImpl::AloneOnPath(const ColliderSlot* s, std::uint32_t moving, bool unlayered) const {
  return !s || (!unlayered && (ignore_[FilterLayer(s->material.layer)] & moving) == moving);
}

bool WorldImpl::QualifiesForBallPath(const BodyRecord& rec, b2Vec2 gravity) const {
  if (!rec.rigidbody || !rec.enabled || rec.body->GetType() != b2_dynamicBody) return false;
  const Rigidbody2D& rb = *rec.rigidbody;
  if (!rb.fixedRotation || rb.linearDamping > 0) return false;
  if (rb.gravityScale != 0 && (gravity.x != 0 || gravity.y != 0)) return false;
  int shapes = 0;
  const ColliderSlot* ball = nullptr;
  for (const ColliderSlot* s : rec.slots)
    if (s->fixture) ++shapes, ball = s;
  if (shapes == 0) return true;  // meets nothing at all
  if (shapes > 1 || ball->fixture->GetShape()->GetType() != b2Shape::e_circle) return false;
  const Material& m = ball->material;
  if (m.trigger || m.friction != 0 || m.restitution < 1) return false;
  const int layer = FilterLayer(m.layer);
  return layer >= 0 && Ignored(layer, layer);
}

void WorldImpl::SetOnBallPath(BodyRecord& rec, bool on) {
  if (rec.onBallPath == on) return;
  rec.onBallPath = on;
  rec.touches = {};
  const bool inBox2D = rec.enabled && !on;
  if (rec.body->IsEnabled() != inBox2D) {
    rec.GiveBox2DPose();  // its proxies are made where it stands
    rec.body->SetEnabled(inBox2D);
  }
}

void WorldImpl::MovingLayersOf(const BodyRecord& rec, std::uint32_t* layers, bool* unlayered) {
  *layers = 0;
  *unlayered = false;
  if (!Moves(rec)) return;
  for (const ColliderSlot* s : rec.slots) {
    if (!s->fixture) continue;
    const int layer = FilterLayer(s->material.layer);
    if (layer < 0) *unlayered = true;
    else *layers |= 1u << layer;
  }
}

void WorldImpl::CountMovingLayers(const BodyRecord& rec, int by) {
  for (std::uint32_t m = rec.movingLayers; m != 0; m &= m - 1) layerMovers_[std::countr_zero(m)] += by;
  if (rec.movingUnlayered) unlayeredMovers_ += by;
}

void WorldImpl::ChooseBallPath(bool allowed) {
  const b2Vec2 gravity = world.GetGravity();
  // Nothing it reads has changed: the same bodies would be chosen, in the same order.
  const bool holds = ballPathChosen_ && allowed == ballPathAllowed_ && gravity == ballPathGravity_;
  if (holds && (choiceListed_.empty() || ChooseListed(allowed, gravity))) return;
  ballPathChosen_ = true;
  ballPathAllowed_ = allowed;
  ballPathGravity_ = gravity;
  choiceListed_.clear();
  balls_.clear();
  // Every moving collider's layer: a ball takes the path only if its layer ignores them all, so
  // that nothing but static shapes can meet it.
  std::fill(std::begin(layerMovers_), std::end(layerMovers_), 0);
  unlayeredMovers_ = 0;
  std::uint32_t moving = 0;
  bool unlayered = false;
  box2DMovers_ = 0;
  for (auto& r : bodies) {
    BodyRecord& rec = *r;
    rec.choiceListed = false;
    const bool candidate = allowed && QualifiesForBallPath(rec, gravity);
    if (candidate) balls_.push_back(&rec);
    else if (rec.onBallPath) SetOnBallPath(rec, false);
    MovingLayersOf(rec, &rec.movingLayers, &rec.movingUnlayered);
    CountMovingLayers(rec, 1);
    moving |= rec.movingLayers;
    unlayered |= rec.movingUnlayered;
    rec.box2DMover = !candidate && Moves(rec);
    if (rec.box2DMover) ++box2DMovers_;
  }
  movingLayers_ = moving;
  movingUnlayered_ = unlayered;
  std::size_t kept = 0;
  for (BodyRecord* rec : balls_) {
    const ColliderSlot* s = BallSlot(*rec);
    const bool alone = AloneOnPath(s, moving, unlayered);
    SetOnBallPath(*rec, alone);
    if (alone) {
      balls_[kept++] = rec;
      rec->ball = BallShapeOf(s);
    } else {
      rec->box2DMover = true;
      ++box2DMovers_;
    }
  }
  balls_.resize(kept);
}

namespace {
bool ByPlace(const BodyRecord* a, const BodyRecord* b) { return a->index < b->index; }
}  // namespace

bool WorldImpl::ChooseListed(bool allowed, b2Vec2 gravity) {
  // In the bodies' order, as the whole walk goes (their places hold: a body gone ends the choice).
  std::sort(choiceListed_.begin(), choiceListed_.end(), ByPlace);
  for (BodyRecord* rec : choiceListed_) {
    CountMovingLayers(*rec, -1);
    MovingLayersOf(*rec, &rec->movingLayers, &rec->movingUnlayered);
    CountMovingLayers(*rec, 1);
  }
  std::uint32_t moving = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (layerMovers_[layer] > 0) moving |= 1u << layer;
  const bool unlayered = unlayeredMovers_ > 0;
  // Another layer among the moving colliders changes what every ball may meet: the whole walk.
  if (moving != movingLayers_ || unlayered != movingUnlayered_) return false;
  // The whole walk would change none but these (the rest read the same as before), and would
  // change these in this order: first those that leave the path for Box2D, then the candidates.
  for (BodyRecord* rec : choiceListed_) {
    rec->choiceListed = false;
    const bool candidate = allowed && QualifiesForBallPath(*rec, gravity);
    const bool was = rec->onBallPath;
    if (!candidate && was) SetOnBallPath(*rec, false);
    if (rec->box2DMover) --box2DMovers_;
    rec->box2DMover = !candidate && Moves(*rec);
    rec->choiceListed = candidate;  // for the second round
    if (!candidate && was) {
      auto at = std::lower_bound(balls_.begin(), balls_.end(), rec, ByPlace);
      balls_.erase(at);
    }
  }
  for (BodyRecord* rec : choiceListed_) {
    if (!rec->choiceListed) continue;
    rec->choiceListed = false;
    const ColliderSlot* s = BallSlot(*rec);
    const bool alone = AloneOnPath(s, moving, unlayered);
    const bool was = rec->onBallPath;
    SetOnBallPath(*rec, alone);
    if (alone) rec->ball = BallShapeOf(s);
    else rec->box2DMover = true;
    if (alone != was) {
      auto at = std::lower_bound(balls_.begin(), balls_.end(), rec, ByPlace);
      if (alone) balls_.insert(at, rec);
      else balls_.erase(at);
    }
  }
  for (const BodyRecord* rec : choiceListed_)
    if (rec->box2DMover) ++box2DMovers_;
  choiceListed_.clear();
  return true;
}

void WorldImpl::GatherStaticShapes() {
  statics_.Clear();
  for (auto& r : bodies) {
    const BodyRecord& rec = *r;
    if (!rec.enabled || rec.body->GetType() != b2_staticBody) continue;
    const b2Transform& xf = rec.body->GetTransform();
    for (ColliderSlot* slot : rec.slots) {
      if (!slot->fixture) continue;
      StaticShape s;
      s.trigger = slot->material.trigger;
      s.layer = FilterLayer(slot->material.layer);
      s.restitution = slot->material.restitution;
      s.restitutionThreshold = slot->material.restitutionThreshold;
      s.slot = slot;
      s.serial = slot->serial;
      const b2Shape* shape = slot->fixture->GetShape();
      if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        s.circle = true;
        s.points[0] = b2Mul(xf, circle->m_p);
        s.radius = circle->m_radius;
        const b2Vec2 ext(s.radius, s.radius);
        s.box.lowerBound = s.points[0] - ext;
        s.box.upperBound = s.points[0] + ext;
      } else {
        const auto* poly = static_cast<const b2PolygonShape*>(shape);
        s.count = poly->m_count;
        s.box.lowerBound = s.box.upperBound = b2Mul(xf, poly->m_vertices[0]);
        for (int i = 0; i < poly->m_count; ++i) {
          s.points[i] = b2Mul(xf, poly->m_vertices[i]);
          s.normals[i] = b2Mul(xf.q, poly->m_normals[i]);
          s.box.lowerBound = b2Min(s.box.lowerBound, s.points[i]);
          s.box.upperBound = b2Max(s.box.upperBound, s.points[i]);
        }
      }
      statics_.Add(s);
    }
  }
  statics_.BuildGrid(physics_tuning::kBallGridCell, physics_tuning::kBallGridMaxCells);
}

void WorldImpl::StepBalls(float dt) {
  ++stepCount_;
  noted_.resize(bodies.size());
  if (balls_.empty()) return;
  if (staticsChanged) GatherStaticShapes();
  staticsChanged = false;
  BodyRecord* moved = nullptr;
  for (BodyRecord* rec : balls_)
    if (StepBall(*rec, dt)) moved = rec;
  // Each SetTransform told Box2D to look for new contacts at its next step; one still does.
  if (moved) moved->GiveBox2DPose();
}

bool WorldImpl::StepBall(BodyRecord& rec, float dt) {
  b2Body* b = rec.body;
  b2Vec2 v = b->GetLinearVelocity();
  const b2Vec2 travel = dt * v;
  // Box2D's cap on a step's travel, kept so that a ball moves as it would there.
  if (b2Dot(travel, travel) > b2_maxTranslationSquared) v *= b2_maxTranslation / travel.Length();
  const BallShape& me = rec.ball;
  if (!me.slot) {
    const bool moved = MoveBody(rec, rec.position() + dt * v);
    b->SetLinearVelocity(v);
    NoteMove(rec);
    return moved;
  }
  const b2Vec2 offset = b2Mul(b->GetTransform().q, me.centre);
  const float r = me.radius;
  const int layer = me.layer;
  const float slop = physics_tuning::kBallSlop;
  const BallTouches& before = rec.touches;  // replaced only once the step is over
  BallTouches heard;                  // shapes this step met, reported or not
  const StaticShape* last = nullptr;  // the last solid it met: it left every other one
  float travelled = 0;                // this step so far
  auto report = [&](const StaticShape& s, b2Vec2 normal, bool sensor, bool overlap) {
    // A trigger it was inside is no news until it has left it. A solid it was touching is no news
    // while it has met nothing else and not moved away from it (still inside it, or hitting it
    // again at once).
    const bool touching = before.Has(s.serial) && (sensor || (!last && (overlap || travelled <= physics_tuning::kBallTouchSkin)));
    const bool fresh = !touching && !heard.Has(s.serial);
    heard.Add(s.serial);
    if (!sensor) last = &s;
    if (!fresh) return;
    ContactEvent ev;
    ev.a.Reset(s.slot->collider);
    ev.b.Reset(me.slot->collider);
    ev.normal = normal;  // from the shape to the ball, as Box2D orders a shape and a circle
    ev.sensor = sensor;
    events_.push_back(std::move(ev));
  };

  b2Vec2 c = rec.position() + offset;
  float time = dt;
  for (int bounce = 0; bounce <= physics_tuning::kBallMaxBounces; ++bounce) {
    const b2Vec2 d = time * v;
    const b2Vec2 pad(r + slop, r + slop);
    b2AABB box;
    box.lowerBound = b2Min(c, c + d) - pad;
    box.upperBound = b2Max(c, c + d) + pad;
    near_.clear();
    statics_.Query(box, [&](const StaticShape& s) {
      if (s.layer < 0 || !Ignored(layer, s.layer)) near_.push_back(&s);
    });
    Sweep first;
    const StaticShape* hit = nullptr;
    const StaticShape* inside = nullptr;
    for (const StaticShape* s : near_) {
      if (s->trigger) continue;
      const Sweep sw = SweepCircle(*s, c, d, r, slop);
      if (sw.kind == Sweep::Kind::Overlap) {
        first = sw;
        inside = s;
        break;
      }
      if (sw.kind == Sweep::Kind::Hit && (!hit || sw.t < first.t)) first = sw, hit = s;
    }
    if (inside) {
      // Put there by something else (a teleport, a shape switched on around it): out the short way,
      // no time spent, then look again from there.
      c += first.depth * first.normal;
      travelled += first.depth;
      Bounce(v, first.normal, me, *inside);
      report(*inside, first.normal, false, true);
      continue;
    }
    const float t = hit ? first.t : 1.f;
    const b2Vec2 moved = t * d;
    for (const StaticShape* s : near_)
      if (s->trigger && !heard.Has(s->serial) && !before.Has(s->serial) &&
          SweepCircle(*s, c, moved, r, 0).kind != Sweep::Kind::None)
        report(*s, b2Vec2(0, 0), true, false);
    c += moved;
    travelled += moved.Length();
    if (!hit) break;
    Bounce(v, first.normal, me, *hit);
    report(*hit, first.normal, false, false);
    time *= 1 - t;
  }
  // What it touches as the step ends: triggers it is inside, and the last solid it met (or, having
  // met none, those it touched before) while still within the skin.
  BallTouches now;
  for (const StaticShape* s : near_) {
    const bool candidate = s->trigger ? heard.Has(s->serial) || before.Has(s->serial) : last ? s == last : before.Has(s->serial);
    if (!candidate) continue;
    b2Vec2 n;
    if (DistanceTo(*s, c, &n) < (s->trigger ? r : r + physics_tuning::kBallTouchSkin)) now.Add(s->serial);
  }
  rec.touches = now;
  const bool moved = MoveBody(rec, c - offset);
  b->SetLinearVelocity(v);
  NoteMove(rec);
  return moved;
}

void WorldImpl::NoteMove(BodyRecord& rec) {
  // A ball whose object is owed its pose already: the write-back would only note the move, so
  // it is noted here, while the body is at hand, and the write-back passes the ball by.
  if (!rec.owed) return;
  const b2Vec2 p = rec.position();
  rec.owedMoved |= p.x != rec.syncedPosition.x || p.y != rec.syncedPosition.y;
  if (rec.enabled) noted_[rec.index] = stepCount_;
}

ColliderSlot* WorldImpl::RaycastBalls(b2Vec2 p1, b2Vec2 p2, unsigned mask, float* fraction, b2Vec2* normal) const {
  ColliderSlot* best = nullptr;
  for (const auto& r : bodies) {
    if (!r->onBallPath || !r->enabled) continue;
    for (ColliderSlot* s : r->slots) {
      if (!s->fixture || s->material.trigger || !s->collider->isActiveAndEnabled()) continue;
      const int layer = s->material.layer;
      if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
      // The fixture's own tests, at the pose the ball path has for the body.
      const b2Transform xf = r->transform();
      const b2Shape* shape = s->fixture->GetShape();
      if (shape->TestPoint(xf, p1)) continue;  // as for Box2D's shapes: not from inside
      b2RayCastInput in;
      in.p1 = p1;
      in.p2 = p2;
      in.maxFraction = *fraction;
      b2RayCastOutput out;
      if (!shape->RayCast(&out, in, xf, 0) || out.fraction >= *fraction) continue;
      *fraction = out.fraction;
      *normal = out.normal;
      best = s;
    }
  }
  return best;
}

}  // namespace engine::detail
