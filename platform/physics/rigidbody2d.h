// Rigidbody2D: makes its object a physics body. Colliders on the object and on its children
// attach to it; the body's position is the object's world position and its angle the object's
// world rotation. A dynamic body moves its object after every step; game code that moves the
// object teleports the body.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_tuning.h"
#include "platform/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
class WorldImpl;
}  // namespace detail

class Rigidbody2D : public Component {
 public:
  // The fields below are read before every step, so they may be changed at any time.
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;             ///< kilograms (> 0; otherwise 1), whatever the collider sizes
  float gravityScale = 1;     ///< multiplies the world gravity; 0 for the game's balls
  float linearDamping = 0;    ///< per second, >= 0
  bool fixedRotation = true;  ///< true: contacts never turn the body

  ~Rigidbody2D() override;

  /// World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Force: accumulated and applied over the next step (velocity change = force x step / mass).
  /// Impulse: changes the velocity at once by impulse / mass. Non-dynamic bodies ignore both.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  /// Force waiting for the next step.
  Vec2 pendingForce() const { return pendingForce_; }
  /// Drops the force waiting for the next step.
  void ClearForces() { pendingForce_ = {}; }
  /// The last step moved it on the world's ball path (PhysicsWorld::ballPath) rather than in Box2D.
  bool onBallPath() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::WorldImpl;
  bool Bind();
  detail::WorldImpl* world_ = nullptr;
  detail::BodyRecord* record_ = nullptr;
  // Kept while there is no body (before the first enable) and handed to it when it is made.
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  Vec2 pendingForce_{};
};

}  // namespace engine
