// Before the step: components and objects to Box2D. After it: dynamic bodies to their objects.
#include <algorithm>
#include <cmath>

#include "platform/physics/world_internal.h"

namespace engine::detail {

namespace {
constexpr float kRad2Deg = 180.f / kPi;
}

void WorldImpl::Sync(float dt) {
  ++syncCount_;
  reconciled_.resize(colliders.size());
  // With the objects' clock where the last pass over the bodies left it, no object has changed
  // since: every stamp is the one kept (and no pose is owed above a body's object, so there is
  // none to pay on the way up), so the walks up the tree are passed over (the fixed steps of one
  // frame, with nothing between them but the step).
  const std::uint64_t clock = Object::clock();
  const bool unchanged = clock == clockSeen_;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodyRecord& rec = *bodies[i];
    // An owed pose means nothing at or above the object has changed since its body last wrote
    // (a change would have paid it first): its transform is the one kept, and the body is where
    // the object would be.
    if (!rec.owed) {
      // One walk up the tree for the settings, the pose and the colliders on this object, and
      // none at all while nothing on the way up has changed (a brick between turns).
      if (!unchanged) {
        const std::uint64_t stamp = rec.object->transformStamp();
        if (stamp != rec.worldStamp) {
          rec.world = rec.object->worldTransform();
          rec.worldStamp = stamp;
        }
      }
      rec.lineage = {rec.world.scale, rec.world.destroyPending};
    }
    // (Owed, the scale and the destroy flag are those of the last Sync.)
    const Object::WorldTransform& wt = rec.world;
    rec.lineageSync = syncCount_;
    if (rec.rigidbody && !SettingsAsGiven(rec, wt.destroyPending)) ApplySettings(rec, wt.destroyPending);
    b2Body* b = rec.body;
    if (rec.enabled && !rec.owed) {
      // Follow the object when something other than the physics moved it since we last looked:
      // a board sliding down carries its bricks, a resting ball pinned to the launch point.
      const Vec3 p = wt.position;
      const float rot = wt.rotation;
      if (p.x != rec.last.x || p.y != rec.last.y || rot != rec.last.rotation) {
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rot)) {
          rec.ahead = false;  // this pose replaces the one flown
          b->SetTransform(b2Vec2(p.x, p.y), rot * kDeg2Rad);
          if (b->GetType() == b2_staticBody) staticsChanged = true;
          if (b->GetType() != b2_staticBody) b->SetAwake(true);
        }
        rec.last.x = p.x;
        rec.last.y = p.y;
        rec.last.rotation = rot;
      }
      rec.last.z = p.z;
    }
    rec.syncedPosition = rec.position();
    rec.syncedAngle = b->GetAngle();
    if (rec.rigidbody && dt > 0) {
      Rigidbody2D& rb = *rec.rigidbody;
      if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) {
        // Continuous force over this step, as a velocity change of force x dt / mass.
        if (b->GetType() == b2_dynamicBody && rec.enabled) {
          const float k = dt / SafeMass(rb);
          const b2Vec2 v = b->GetLinearVelocity();
          b->SetLinearVelocity(b2Vec2(v.x + rb.pendingForce_.x * k, v.y + rb.pendingForce_.y * k));
          b->SetAwake(true);
        }
        rb.pendingForce_ = {};
      }
    }
    // A flying ball's collider while the ball is at hand. Only one that would not change is
    // passed over below, so whatever does change still changes in the colliders' order.
    if (rec.onBallPath && rec.ball.slot && AsGiven(*rec.ball.slot)) reconciled_[rec.ball.slot->index] = syncCount_;
  }
  // Anything the pass itself changed (a pose paid on the way) may be above a body it had done.
  clockSeen_ = Object::clock() == clock ? clock : 0;
  // Colliders can detach (and free an internal body) here, so bodies are done first.
  // A collider on its body's own object that would not change is passed over here, inline (the
  // call for every brick every step was most of this pass).
  for (std::size_t i = 0; i < colliders.size(); ++i)
    if (reconciled_[i] != syncCount_ && colliders[i]->wanted && !AsGiven(*colliders[i])) Reconcile(*colliders[i]);
}

void WorldImpl::WriteBack() {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (noted_[i] == stepCount_) continue;  // the ball path had it
    BodyRecord& rec = *bodies[i];
    if (!rec.rigidbody || (rec.owed && rec.onBallPath && rec.enabled)) continue;  // NoteMove had it
    b2Body* b = rec.body;
    if (b->GetType() == b2_staticBody || !rec.enabled) continue;
    const b2Vec2 p = rec.position();
    const float a = b->GetAngle();
    const bool moved = p.x != rec.syncedPosition.x || p.y != rec.syncedPosition.y;
    const bool turned = a != rec.syncedAngle;
    if (!moved && !turned) continue;
    if (rec.owed) {
      rec.owedMoved |= moved;
      rec.owedTurned |= turned;
      continue;
    }
    if (!Deferrable(rec)) {
      WritePose(rec, moved, turned);
      continue;
    }
    // Each step's write would only be overwritten by the next one's: the last pose is the one
    // anybody can see, so it is written once, when it is seen.
    rec.owed = true;
    rec.owedMoved = moved;
    rec.owedTurned = turned;
    rec.object->OwePose(rec);
    if (!rec.listed) {
      rec.listed = true;
      rec.owedAt = owed_.size();
      owed_.push_back(&rec);
    }
  }
}

bool WorldImpl::Deferrable(BodyRecord& rec) {
  const std::uint64_t tree = Object::parentChanges();
  if (rec.deferTree == tree && rec.deferGeneration == bodyGeneration_) return rec.deferrable;
  rec.deferTree = tree;
  rec.deferGeneration = bodyGeneration_;
  bool alone = true;
  for (const Object* o = rec.object->parent(); o && alone; o = o->parent()) alone = !o->GetComponent<Rigidbody2D>();
  for (const auto& c : rec.object->children())
    if (alone) alone = !c->GetComponentInChildren<Rigidbody2D>(true);
  rec.deferrable = alone;
  return alone;
}

void BodyRecord::PayPose(Object&) {
  owed = false;
  owner->WritePose(*this, owedMoved, owedTurned);
}

void WorldImpl::PayPoses() {
  for (BodyRecord* rec : owed_) {
    if (!rec) continue;
    rec->listed = false;
    rec->object->Settle();
  }
  owed_.clear();
}

void WorldImpl::DropFromOwed(BodyRecord& rec) {
  rec.object->Settle();
  if (!rec.listed) return;
  rec.listed = false;
  owed_[rec.owedAt] = nullptr;
}

void WorldImpl::WritePose(BodyRecord& rec, bool moved, bool turned) {
  b2Body* b = rec.body;
  const b2Vec2 p = rec.position();
  const float a = b->GetAngle();
  Object& obj = *rec.object;
  // Nothing has moved the object since Sync took its transform (nothing runs in between): the
  // copy is brought along below, so the next Sync needs no walk for a ball that only flew.
  const std::uint64_t before = obj.transformStamp();
  const bool current = before == rec.worldStamp;
  // What the object reads back (it can differ from the body in the last bit), so the next step
  // does not mistake the round trip for game code moving it. Its own rotation does not enter it.
  const Vec3 q = moved ? obj.MoveTo(Vec3(p.x, p.y, rec.last.z)) : obj.position();
  if (turned) {
    const Object* parent = obj.parent();
    obj.SetLocalRotation(a * kRad2Deg - (parent ? parent->rotation() : 0.f));
  }
  rec.last = {q.x, q.y, q.z, turned ? obj.rotation() : rec.last.rotation};
  if (current) {
    // The same values worldTransform() gives: position() and rotation() walk as it does, and a
    // new pose leaves the scale and the destroy flag alone.
    // Only the object itself changed since `before`.
    const std::uint64_t after = std::max(before, obj.changeStamp());
    rec.world.position = q;
    rec.world.rotation = rec.last.rotation;
    rec.worldStamp = after;
    // A collider on the body's own object is built from the scale alone, so its shape still holds.
    for (ColliderSlot* s : rec.slots)
      if (s->shapeStamp == before && &s->collider->gameObject() == rec.object) s->shapeStamp = after;
  }
}

}  // namespace engine::detail
