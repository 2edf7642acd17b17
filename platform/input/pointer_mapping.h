// PointerMapping: where a window point falls on the reference layout. The pointer rules need no
// more of a window than this; the renderer's ViewMapping is the one every window uses.
#pragma once
#include <optional>

#include "platform/core/math.h"

namespace engine {

class PointerMapping {
 public:
  /// A window point to a reference screen point; nothing on a letterbox bar or outside the window.
  virtual std::optional<Vec2> ScreenFromWindowPoint(Vec2 point) const = 0;
  /// Like ScreenFromWindowPoint, but a point on a bar or outside the window is pulled to the
  /// nearest edge of the layout (a drag that leaves the view keeps going along its border).
  virtual Vec2 ScreenFromWindowPointClamped(Vec2 point) const = 0;

 protected:
  PointerMapping() = default;
  PointerMapping(const PointerMapping&) = default;
  PointerMapping& operator=(const PointerMapping&) = default;
  ~PointerMapping() = default;
};

}  // namespace engine
