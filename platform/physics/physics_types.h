// Plain values shared by the physics components and the world: body kinds, force modes, ray-cast
// results and the shapes the debug overlay draws.
#pragma once
#include <array>

#include "platform/core/math.h"

namespace engine {

class Collider2D;
class Object;

enum class BodyType {
  Dynamic,    ///< moved by forces, velocity and contacts; writes its position back to the object
  Kinematic,  ///< moved by its velocity only, pushes dynamic bodies, ignores static ones
  Static,     ///< does not move by itself; follows its object
};

enum class ForceMode {
  Force,    ///< applied over the next step: velocity change = force x step / mass
  Impulse,  ///< applied now: velocity change = impulse / mass
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;  ///< the collider hit, null for no hit
  Object* object = nullptr;        ///< the collider's object
  Vec2 point{};                    ///< hit point, world units
  Vec2 normal{};                   ///< surface normal at the hit, unit length
  float distance = 0;              ///< from the origin to the hit, world units
  float fraction = 0;              ///< distance / cast length (the cast length is capped, see tuning)
  explicit operator bool() const { return collider != nullptr; }
};

/// One collider as the debug overlay draws it, in world units.
struct DebugShape {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Circle;
  Vec2 center{};                 ///< circle centre
  float radius = 0;              ///< circle radius
  std::array<Vec2, 8> points{};  ///< polygon corners, counter-clockwise
  int pointCount = 0;            ///< used entries of `points`
  bool isTrigger = false;
  bool enabled = true;  ///< false: the collider is switched off (makes no contacts)
  const Collider2D* collider = nullptr;
};

}  // namespace engine
