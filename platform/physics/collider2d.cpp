/*
 * Ties a collider's lifetime to the physics world and describes its shape. Bind registers it,
 * OnEnable and OnDisable pass its state on, and OnDestroy or the destructor unregisters it.
 * Describe copies the shape fields into a ShapeDesc and DescribesAs compares the live fields with
 * such a copy, so a field added to one belongs in the other too.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/world_internal.h"

namespace engine {

Collider2D::~Collider2D() {
  if (world_) world_->UnregisterCollider(*this);
}

bool Collider2D::Bind() {
  // Awake and OnEnable both come here, so a collider already bound must not register twice.
  if (world_) return true;
  PhysicsWorld* w = gameObject().scene().GetSystem<PhysicsWorld>();
  if (!w) {
    Log::Error("Collider2D on \"" + gameObject().name + "\" in a scene without a PhysicsWorld");
    return false;
  }
  w->impl_->RegisterCollider(*this);
  return true;
}

void Collider2D::Awake() { Bind(); }

void Collider2D::OnEnable() {
  // Binds again if Awake has not managed to. world_ is used right after Bind succeeds, so
  // RegisterCollider has to set it.
  if (world_ || Bind()) world_->ColliderEnabled(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->ColliderDisabled(*this);
}

void Collider2D::OnDestroy() {
  if (world_) world_->UnregisterCollider(*this);
  // Keeps the destructor from unregistering a second time.
  world_ = nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The body recorded in the slot wins; otherwise the walk starts at the collider's own object, so
  // the nearest Rigidbody2D is found.
  if (slot_ && slot_->body) return slot_->body->rigidbody;
  for (const Object* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

detail::ShapeDesc CircleCollider2D::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Kind::Circle;
  d.radius = radius;
  d.offset = offset;
  return d;
}

// The fields Describe() leaves at zero are zero in `d` too: it came from this collider's Describe().
bool CircleCollider2D::DescribesAs(const detail::ShapeDesc& d) const {
  return d.kind == detail::ShapeDesc::Kind::Circle && d.radius == radius && d.offset == offset;
}

detail::ShapeDesc BoxCollider2D::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Kind::Box;
  d.size = size;
  d.offset = offset;
  return d;
}

bool BoxCollider2D::DescribesAs(const detail::ShapeDesc& d) const {
  return d.kind == detail::ShapeDesc::Kind::Box && d.size == size && d.offset == offset;
}

detail::ShapeDesc PolygonCollider2D::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Kind::Polygon;
  // Holds the full count though at most 8 points are copied: 10 points give pointCount 10 and 8
  // corners, so the excess stays visible to the reader of the description.
  d.pointCount = static_cast<int>(points.size());
  const std::size_t n = std::min(points.size(), d.points.size());
  std::copy_n(points.begin(), n, d.points.begin());
  d.offset = offset;
  return d;
}

bool PolygonCollider2D::DescribesAs(const detail::ShapeDesc& d) const {
  if (d.kind != detail::ShapeDesc::Kind::Polygon || d.pointCount != static_cast<int>(points.size()) || d.offset != offset)
    return false;
  const std::size_t n = std::min(points.size(), d.points.size());
  for (std::size_t i = 0; i < n; ++i)
    if (d.points[i] != points[i]) return false;
  return true;
}

}  // namespace engine
