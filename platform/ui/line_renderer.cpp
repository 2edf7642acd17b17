/*
 * Guards both accesses to the two-point array: a bad index goes through ENGINE_CHECK and returns
 * before the array is touched, for reads and writes alike.
 */
#include "platform/ui/line_renderer.h"

#include "platform/core/check.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (!ENGINE_CHECK(index >= 0 && index < kPositionCount, "LineRenderer::SetPosition index out of range")) return;
  points_[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (!ENGINE_CHECK(index >= 0 && index < kPositionCount, "LineRenderer::GetPosition index out of range")) return {};
  return points_[index];
}

}  // namespace engine
