// Collider2D: the base of the collision shapes. A collider attaches to the nearest Rigidbody2D on
// its object or an ancestor; without one it is static, on an internal body that follows its
// object. A disabled collider (or one on an inactive object) makes no contacts at all and ray
// casts do not see it. Sizes are in the object's local units and scale with its lossyScale.
#pragma once
#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_tuning.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
struct ColliderSlot;
class WorldImpl;

/// A collider's shape in its object's local units, as the world builds it.
struct ShapeDesc {
  enum class Kind { Circle, Box, Polygon };
  Kind kind = Kind::Circle;
  float radius = 0;              ///< circle
  Vec2 size{};                   ///< box, full width and height
  std::array<Vec2, 8> points{};  ///< polygon
  int pointCount = 0;            ///< polygon; more than 8 is refused
  Vec2 offset{};
  // Compared before every step: only the corners in use (the rest stay zero).
  bool operator==(const ShapeDesc& o) const {
    if (kind != o.kind || radius != o.radius || size != o.size || pointCount != o.pointCount || offset != o.offset) return false;
    const int n = pointCount < 0 ? 0 : (pointCount < 8 ? pointCount : 8);
    for (int i = 0; i < n; ++i)
      if (points[i] != o.points[i]) return false;
    return true;
  }
};
}  // namespace detail

class Collider2D : public Component {
 public:
  // The fields below are read before every step, so they may be changed at any time.
  bool isTrigger = false;                                   ///< true: a sensor, reports OnTriggerEnter and never pushes
  float friction = physics_tuning::kDefaultFriction;        ///< >= 0; a contact uses sqrt(a x b)
  float restitution = physics_tuning::kDefaultRestitution;  ///< 0..1; a contact uses the larger
  /// World units per second of approach below which a contact does not bounce (Box2D's
  /// restitutionThreshold; a contact uses the smaller). Below it a shallow hit slides instead.
  float restitutionThreshold = physics_tuning::kDefaultRestitutionThreshold;
  Vec2 offset{};  ///< shape centre in the object's local units

  ~Collider2D() override;

  /// The body this collider moves with: its own object's or an ancestor's; null when static.
  Rigidbody2D* attachedRigidbody() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual detail::ShapeDesc Describe() const = 0;
  /// Describe() == d, without building a description: asked of every collider before every step.
  virtual bool DescribesAs(const detail::ShapeDesc& d) const { return Describe() == d; }

 private:
  friend class detail::WorldImpl;
  friend class PhysicsWorld;
  bool Bind();
  detail::WorldImpl* world_ = nullptr;
  detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
