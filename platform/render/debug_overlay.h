// The debug overlay (F1): every collider outlined (solid green, triggers amber, disabled grey),
// and a panel with the frame time, frames per second, draw calls and triangles. Drawn into the
// frame's own batch, so showing it adds no draw call.
#pragma once
#include "platform/render/draw_list.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/view_mapping.h"

namespace engine {

class Scene;

struct OverlayFigures {
  float frameMs = 0;          ///< real time of the last frame, milliseconds
  float fps = 0;              ///< frames per second, smoothed
  int drawCalls = 0;          ///< of the last frame
  std::size_t triangles = 0;  ///< of the last frame
};

/// Adds the overlay for `scene` to `out` (after the frame, so it lies on top).
void AppendDebugOverlay(Scene& scene, const ViewMapping& view, const OverlayFigures& figures, SceneDrawer& drawer, DrawList& out);

}  // namespace engine
