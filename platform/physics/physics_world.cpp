/*
 * Forwards the public physics calls to one WorldImpl and fixes the order of a fixed step.
 * FixedStep passes the current settings in, syncs, moves bodies through Box2D and the ball path,
 * writes back, then delivers contacts. Layer rules and statistics use that same WorldImpl.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/check.h"
#include "platform/physics/world_internal.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>()) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
  Scene* s = Scene::Current();
  return s ? s->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetContinuousPhysics(bool on) { impl_->world.SetContinuousPhysics(on); }

bool PhysicsWorld::continuousPhysics() const { return impl_->world.GetContinuousPhysics(); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ENGINE_CHECK(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32, "IgnoreLayerCollision: layers are 0..31")) return;
  impl_->SetIgnore(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return impl_->Ignored(layerA, layerB);
}

void PhysicsWorld::FixedStep(float dt) {
  detail::WorldImpl& w = *impl_;
  if (!ENGINE_CHECK(!w.delivering, "PhysicsWorld::FixedStep from a contact callback")) return;
  w.world.SetGravity(b2Vec2(gravity.x, gravity.y));
  w.Sync(dt);
  w.ChooseBallPath(ballPath);
  const int velIters = velocityIterations > 0 ? velocityIterations : 1;
  const int posIters = positionIterations > 0 ? positionIterations : 1;
  // Counts below 1 become 1, so the division is sound: dt 0.02 with subSteps 2 gives two steps of
  // 0.01.
  const int n = subSteps > 0 ? subSteps : 1;
  const float h = dt / static_cast<float>(n);
  if (w.Box2DHasMovers())
    for (int i = 0; i < n; ++i) w.world.Step(h, velIters, posIters);
  // Gets the whole dt, not h, even when the Box2D loop was skipped.
  w.StepBalls(dt);
  w.WriteBack();
  // A pair can begin, part and begin again between sub-steps; the game sees one step.
  if (n > 1) w.DropRepeatedPairs();
  // Last, so callbacks see moved objects and run outside Box2D's Step, which locks the world.
  w.Deliver();
}

void PhysicsWorld::OnObjectDestroyed(Object& obj) { impl_->ObjectGone(obj); }

void PhysicsWorld::EndFrame() { impl_->PayPoses(); }

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }

int PhysicsWorld::ballPathCount() const { return static_cast<int>(impl_->ballCount()); }

int PhysicsWorld::contactCount() const {
  int n = 0;
  // The list also holds pairs whose bounding boxes merely overlap, hence the IsTouching test.
  for (const b2Contact* c = impl_->world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
  return n;
}

}  // namespace engine
