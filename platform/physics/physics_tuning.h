// Every value of the physics layer that someone might want to tune, in one place.
#pragma once

namespace engine::physics_tuning {

/// World gravity in world units per second squared (the game's balls set gravityScale 0).
inline constexpr float kDefaultGravityX = 0.f;
inline constexpr float kDefaultGravityY = -9.81f;
/// Solver iterations per step; Box2D's recommended values.
inline constexpr int kDefaultVelocityIterations = 8;
inline constexpr int kDefaultPositionIterations = 3;
/// Box2D steps per fixed step. A world whose bodies travel further in one step than their radius
/// raises it, which costs far less than continuous collision.
inline constexpr int kDefaultSubSteps = 1;
/// Continuous collision (sweeps of fast dynamic bodies against static and kinematic ones). On like
/// Box2D; the game world turns it off because the sweeps cost several times the whole step.
inline constexpr bool kDefaultContinuousPhysics = true;

/// Balls in flight on their own path (see ball_path.h) rather than through Box2D.
inline constexpr bool kDefaultBallPath = true;
/// Bounces one ball may make in one step; time left after the last is dropped (the ball waits at
/// its contact point), so a ball caught between shapes cannot stall the step.
inline constexpr int kBallMaxBounces = 8;
/// World units. A ball this close to a shape, or inside it by less, is touching it: rounding in
/// the sweeps never counts as being inside. Far below anything drawn (0.01 canvas units).
inline constexpr float kBallSlop = 1e-4f;
/// World units: a ball at most this far from a shape it hit still touches it at the end of the
/// step (Box2D's linear slop), so hitting it again before leaving is no new contact.
inline constexpr float kBallTouchSkin = 0.005f;
/// World units: cells of the grid over the static shapes the balls look up (bricks are 1.5), and
/// the most cells along either side (a larger world gets larger cells).
inline constexpr float kBallGridCell = 1.f;
inline constexpr int kBallGridMaxCells = 256;

/// Collider material defaults.
inline constexpr float kDefaultFriction = 0.4f;
inline constexpr float kDefaultRestitution = 0.f;
/// Relative normal speed (world units per second) below which a contact does not bounce.
inline constexpr float kDefaultRestitutionThreshold = 1.0f;

/// A ray cast of unlimited length is cut to this many world units. The playfield is about 20 units
/// tall, and a shorter segment keeps the hit point precise in float.
inline constexpr float kRayCastMaxDistance = 1000.f;

/// Shapes smaller than this (world units, a radius or half extent) are refused: Box2D cannot
/// solve them and asserts on some.
inline constexpr float kMinShapeExtent = 0.0025f;
/// Polygons of a smaller area (world units squared) are refused.
inline constexpr float kMinPolygonArea = 1e-5f;
/// Most points a polygon collider may have (Box2D's b2_maxPolygonVertices).
inline constexpr int kMaxPolygonPoints = 8;

/// Mass given to a dynamic body whose mass is not positive.
inline constexpr float kFallbackMass = 1.f;

}  // namespace engine::physics_tuning
