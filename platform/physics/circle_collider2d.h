// A circle collider.
#pragma once
#include "platform/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  ///< local units, scaled by the larger of the object's lossyScale x and y

 protected:
  detail::ShapeDesc Describe() const override;
  bool DescribesAs(const detail::ShapeDesc& d) const override;
};

}  // namespace engine
