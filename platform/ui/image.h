// Image: a filled shape or a generated sprite, tinted by the widget colour.
#pragma once
#include <string>

#include "platform/ui/widget.h"

namespace engine {

class Image : public Widget {
 public:
  /// Triangles are right triangles named by the corner of their right angle: TriangleBL has the
  /// vertices bottom-left, bottom-right and top-left of the rectangle.
  enum class Shape { Rect, RoundedRect, Circle, TriangleBL, TriangleBR, TriangleTL, TriangleTR };

  Shape shape = Shape::Rect;
  float cornerRadius = 0;  ///< RoundedRect corner radius in local units, >= 0
  std::string sprite;      ///< name of a generated sprite; empty draws the plain shape
  float fillAmount = 1;    ///< visible part from the left edge, 0..1 (progress bars)
};

}  // namespace engine
