/*
 * Keeps the component usable with or without a Box2D body. Bind looks up the scene's world once,
 * and the lifecycle methods report to that world. Velocities go to the body while `record_` is
 * set, and otherwise rest in the component's own fields.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_internal.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  // OnDestroy nulls `world_`, so after a normal destroy this does nothing.
  if (world_) world_->RemoveRigidbody(*this, false);
}

bool Rigidbody2D::Bind() {
  if (world_) return true;
  PhysicsWorld* w = gameObject().scene().GetSystem<PhysicsWorld>();
  if (!w) {
    Log::Error("Rigidbody2D on \"" + gameObject().name + "\" in a scene without a PhysicsWorld");
    return false;
  }
  world_ = w->impl_.get();
  return true;
}

void Rigidbody2D::Awake() {
  if (Bind()) world_->EnsureBody(*this);
}

void Rigidbody2D::OnEnable() {
  // Tries to bind again in case Awake found no world.
  if (world_ || Bind()) world_->RigidbodyEnabled(*this);
}

void Rigidbody2D::OnDisable() {
  // Force gathered before the disable must not push the body when it is enabled again.
  pendingForce_ = {};
  if (world_) world_->RigidbodyDisabled(*this);
}

void Rigidbody2D::OnDestroy() {
  if (world_) world_->RemoveRigidbody(*this, true);
  world_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const {
  if (!record_) return velocity_;
  const b2Vec2 v = record_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (!record_) return;
  b2Body* b = record_->body;
  b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  if (!record_) return angularVelocity_;
  // Box2D works in radians, this interface in degrees.
  return record_->body->GetAngularVelocity() * (180.f / kPi);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  // Box2D would still turn a fixed-rotation body that is given a spin.
  if (record_ && !fixedRotation) record_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

bool Rigidbody2D::onBallPath() const { return record_ && record_->onBallPath; }

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  if (mode == ForceMode::Force) {
    // Only summed here, so several calls before a step add up.
    pendingForce_ += force;
    return;
  }
  if (bodyType != BodyType::Dynamic) return;
  // Mass 2 and impulse (6, 0) raise the velocity by (3, 0) at once.
  SetVelocity(velocity() + force / detail::WorldImpl::SafeMass(*this));
}

}  // namespace engine
