// Axis-aligned rectangle, the shape every widget and hit test works with.
#pragma once
#include "platform/core/math.h"

namespace engine {

struct Rect {
  Vec2 min;  ///< bottom-left corner
  Vec2 max;  ///< top-right corner

  static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
    return {{center.x - size.x * 0.5f, center.y - size.y * 0.5f}, {center.x + size.x * 0.5f, center.y + size.y * 0.5f}};
  }
  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  /// Edges count as inside.
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
