/*
 * Runs the shared drawer over each scene and keeps the geometry and counts in memory, using an
 * atlas built without painting its pictures.
 */
#include "platform/render/null_renderer.h"

#include "platform/render/atlas_build.h"

namespace engine {

NullRenderer::NullRenderer(Vec2 windowSize, const PictureList& pictures) : view_(ViewMapping::For(windowSize, windowSize)) {
  BuildAtlas(atlas_, pictures, /*paint=*/false);
}

void NullRenderer::Draw(Scene& scene) {
  drawer_.Build(scene, view_, list_);
  stats_.frame = drawer_.stats();
  stats_.drawCalls = list_.empty() ? 0 : 1;
  ++stats_.frames;
}

}  // namespace engine
