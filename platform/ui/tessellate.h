// Triangles of the straight-edged image shapes, shared by the renderer and the brick colliders.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace engine {

/// Vertices of `shape` inside `localRect`, three per triangle, counter-clockwise. Rect gives two
/// triangles, the four right triangles one each (starting at the right-angle corner). Round
/// shapes are drawn from the sprite atlas, not from triangles, and give none.
std::vector<Vec2> ShapeTriangles(Image::Shape shape, Rect localRect);

}  // namespace engine
