// An axis-aligned box in its object's space (it turns with the object).
#pragma once
#include "platform/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};  ///< full width and height, local units (each scaled by lossyScale)

 protected:
  detail::ShapeDesc Describe() const override;
  bool DescribesAs(const detail::ShapeDesc& d) const override;
};

}  // namespace engine
