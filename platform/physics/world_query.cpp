// Ray casts and the debug outlines.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/physics/world_internal.h"

namespace engine {

namespace {

// Box2D reports fixtures along a ray in no set order, so each accepted hit shortens the ray and
// the last one kept is the nearest.
class NearestHit final : public b2RayCastCallback {
 public:
  NearestHit(b2Vec2 origin, int mask) : origin_(origin), mask_(static_cast<unsigned>(mask)) {}

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    const detail::ColliderSlot* s = detail::WorldImpl::SlotOf(f);
    // Returning -1 tells Box2D to ignore this fixture and go on with the ray at its present
    // length.
    if (!s || f->IsSensor() || !s->collider->isActiveAndEnabled()) return -1;
    const int layer = s->material.layer;
    // A layer outside 0..31 has no bit in the mask, so even a mask of -1 does not hit it. Layer 3
    // with mask 8 passes, as 8 >> 3 is 1.
    if (layer < 0 || layer > 31 || !((mask_ >> layer) & 1u)) return -1;
    if (f->TestPoint(origin_)) return -1;  // a ray cast from inside a shape does not see it
    best = f;
    this->point = point;
    this->normal = normal;
    this->fraction = fraction;
    return fraction;  // only nearer hits from here on
  }

  b2Fixture* best = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1;

 private:
  b2Vec2 origin_;
  unsigned mask_;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  RaycastHit2D hit;
  const Vec2 d = direction.Normalized();
  // Written as a negation so that a NaN distance is refused too; an infinite one passes and is
  // capped below.
  if (d == Vec2{} || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
  detail::WorldImpl& w = *impl_;
  // While Box2D is stepping, bodies and fixtures must not be changed, which Sync may do, so a ray
  // cast from a contact callback finds nothing.
  if (w.world.IsLocked()) return hit;
  w.Sync(0);  // bodies to where their objects are now, no forces
  const float length = std::min(distance, physics_tuning::kRayCastMaxDistance);
  const b2Vec2 p1(origin.x, origin.y), p2(origin.x + d.x * length, origin.y + d.y * length);
  NearestHit cb(p1, layerMask);
  w.world.RayCast(&cb, p1, p2);
  // With no Box2D hit the limit is the whole segment; otherwise a ball must be nearer than that
  // hit to replace it.
  float fraction = cb.best ? cb.fraction : 1.f;
  b2Vec2 point = cb.point, normal = cb.normal;
  detail::ColliderSlot* s = cb.best ? detail::WorldImpl::SlotOf(cb.best) : nullptr;
  // Balls on the ball path are not in Box2D's tree.
  if (detail::ColliderSlot* ball = w.RaycastBalls(p1, p2, static_cast<unsigned>(layerMask), &fraction, &normal)) {
    s = ball;
    // RaycastBalls gives back only the fraction and the normal, so the point is worked out here.
    point = p1 + fraction * (p2 - p1);
  }
  if (!s) return hit;
  hit.collider = s->collider;
  hit.object = &s->collider->gameObject();
  hit.point = {point.x, point.y};
  hit.normal = {normal.x, normal.y};
  hit.fraction = fraction;
  // The fraction is of the capped length: 0.25 along a ray of 10 is a distance of 2.5.
  hit.distance = fraction * length;
  return hit;
}

// The callback must not add or remove colliders, which would upset this loop, nor keep the
// reference it is given, which ends with each turn.
void PhysicsWorld::ForEachShape(const std::function<void(const DebugShape&)>& fn) const {
  for (const auto& sp : impl_->colliders) {
    const detail::ColliderSlot& s = *sp;
    const Collider2D& c = *s.collider;
    if (!c.gameObject().activeInHierarchy()) continue;
    DebugShape out;
    if (s.fixture) {
      // The record's transform, since Box2D's body lags behind while the ball path flies it.
      const b2Transform xf = s.body->transform();
      const b2Shape* shape = s.fixture->GetShape();
      if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 p = b2Mul(xf, circle->m_p);
        out.kind = DebugShape::Kind::Circle;
        out.center = {p.x, p.y};
        out.radius = circle->m_radius;
      } else {
        const auto* poly = static_cast<const b2PolygonShape*>(shape);
        out.kind = DebugShape::Kind::Polygon;
        out.pointCount = poly->m_count;
        for (int i = 0; i < poly->m_count; ++i) {
          const b2Vec2 p = b2Mul(xf, poly->m_vertices[i]);
          out.points[static_cast<std::size_t>(i)] = {p.x, p.y};
        }
      }
      out.enabled = true;
    } else {
      out = detail::OutlineFromObject(c.Describe(), c.gameObject());
      out.enabled = false;
    }
    out.isTrigger = c.isTrigger;
    out.collider = &c;
    fn(out);
  }
}

}  // namespace engine
