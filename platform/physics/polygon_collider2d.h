// A convex polygon collider (the triangle bricks).
#pragma once
#include <vector>

#include "platform/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  /// Convex, counter-clockwise, 3 to 8 points, local units. A non-convex set is replaced by its
  /// convex hull; fewer than 3 distinct points or more than 8 make no shape (and log an error).
  std::vector<Vec2> points;

 protected:
  detail::ShapeDesc Describe() const override;
  bool DescribesAs(const detail::ShapeDesc& d) const override;
};

}  // namespace engine
