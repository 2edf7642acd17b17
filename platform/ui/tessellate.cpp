/*
 * Names the rectangle's four corners once and lists them per shape. For a rectangle from (0,0) to
 * (2,1), TriangleBR gives (2,0), (2,1), (0,0).
 */
#include "platform/ui/tessellate.h"

namespace engine {

std::vector<Vec2> ShapeTriangles(Image::Shape shape, Rect r) {
  const Vec2 bl = r.min, br{r.max.x, r.min.y}, tr = r.max, tl{r.min.x, r.max.y};
  switch (shape) {
    case Image::Shape::Rect: return {bl, br, tr, bl, tr, tl};
    case Image::Shape::TriangleBL: return {bl, br, tl};
    case Image::Shape::TriangleBR: return {br, tr, bl};
    case Image::Shape::TriangleTL: return {tl, bl, tr};
    case Image::Shape::TriangleTR: return {tr, tl, br};
    case Image::Shape::RoundedRect:
    case Image::Shape::Circle: return {};
  }
  return {};
}

}  // namespace engine
