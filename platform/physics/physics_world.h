// PhysicsWorld: the scene's 2D physics (Box2D underneath). Owns the bodies and fixtures made for
// the Rigidbody2D and Collider2D components, steps them once per fixed step (in `subSteps` Box2D
// steps; balls that can only meet static shapes on a path of their own, see `ballPath`), moves
// the objects of dynamic bodies, and delivers the step's begin-contacts afterwards:
//   solid   -> OnCollisionEnter(Collision{other object, normal}) on every component of both objects
//   sensor  -> OnTriggerEnter(other object) on every component of both objects
// (also on the components of the Rigidbody2D's object when the collider sits on a child of it).
// Like the genre's engines, disabled components receive them too. A contact whose collider was
// disabled, or whose object was deactivated or destroyed, before its turn is not delivered.
// Objects whose destroy is pending (theirs or an ancestor's) leave the world at the next step.
// A contact needs a dynamic body on one side: static and kinematic colliders never meet each other.
#pragma once
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_tuning.h"
#include "platform/physics/physics_types.h"

namespace engine {

namespace detail {
class WorldImpl;
}

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The current scene's world, or null.
  static PhysicsWorld* Current();

  /// World units per second squared; read before every step.
  Vec2 gravity{physics_tuning::kDefaultGravityX, physics_tuning::kDefaultGravityY};
  /// Solver iterations per step (>= 1).
  int velocityIterations = physics_tuning::kDefaultVelocityIterations;
  int positionIterations = physics_tuning::kDefaultPositionIterations;
  /// Box2D steps a fixed step is cut into (>= 1), each of dt / subSteps. Without continuous physics
  /// a body sinks into a face by up to its travel in one Box2D step before the contact begins; cut
  /// that travel below its radius and it can no longer wedge between two faces. Objects move and
  /// begin-contacts arrive once per fixed step whatever the count, each pair of colliders at most
  /// once. Each is a whole Box2D step, but the broad phase does less in a shorter one: two cost
  /// about 1.1 to 1.4 times one (bench/physics).
  int subSteps = physics_tuning::kDefaultSubSteps;

  /// Balls in flight on a path of their own rather than through Box2D: dynamic bodies with one
  /// circle collider (or none), friction 0, restitution 1 or more, no gravity, damping or spin,
  /// whose layer ignores itself and every other moving collider's layer, so that only static
  /// shapes can meet them. Each sweeps its circle exactly against the static shapes (time of
  /// impact: nothing tunnels or sinks in, whatever the speed, with no sub-steps), bounces off
  /// them, and reports its begin-contacts as any body does. The cost grows linearly with the balls,
  /// where Box2D's broad phase pairs every ball with every other only to throw the pairs away.
  /// Read before every step; false steps them in Box2D like the other bodies.
  bool ballPath = physics_tuning::kDefaultBallPath;

  /// Sweeps of fast dynamic bodies against static and kinematic ones. On by default; the game turns
  /// it off (the sweeps dominate the step) and makes its walls and bricks thicker than one step of
  /// ball travel. Without it a body still moves at most 2 world units per step.
  void SetContinuousPhysics(bool on);
  bool continuousPhysics() const;

  /// Objects in layers `layerA` and `layerB` (0..31, either order) stop colliding with each other,
  /// or start again. A layer ignoring itself makes its objects pass through one another.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  /// Nearest hit along the ray among enabled, solid colliders whose object's layer is in
  /// `layerMask` (bit n = layer n). Colliders containing the origin are skipped. `direction` need
  /// not be unit length; a zero direction or a distance <= 0 hits nothing. Bodies are first brought
  /// to their objects' current positions, so the ray sees the scene as it is drawn.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY, int layerMask = ~0);

  /// One fixed step of `dt` seconds: bodies take their objects' positions, pending forces apply,
  /// the world steps (`subSteps` times), dynamic bodies move their objects, then the begin-contacts
  /// are delivered.
  void FixedStep(float dt) override;
  void OnObjectDestroyed(Object& obj) override;
  /// Objects of moving bodies get their poses when read between fixed steps, and all of them here.
  void EndFrame() override;

  // Statistics and debug drawing.
  /// Bodies in the world, the internal static ones included.
  int bodyCount() const;
  /// Box2D's contacts whose shapes touch (balls on the ball path keep none).
  int contactCount() const;
  /// Bodies that flew on the ball path in the last step.
  int ballPathCount() const;
  /// Every collider on an active object, in a stable order: enabled ones where the physics has
  /// them, disabled ones (and shapes too small to build) where their object is.
  void ForEachShape(const std::function<void(const DebugShape&)>& fn) const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
