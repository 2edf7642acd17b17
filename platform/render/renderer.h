// Renderer: draws a scene's active object tree. The SDL renderer puts it in a window; the null
// renderer lays the same frame out and only counts it (headless runs, tests, benchmarks).
#pragma once
#include "platform/render/scene_drawer.h"

namespace engine {

class Scene;

struct RenderStats {
  DrawStats frame;    ///< what the last frame held
  int drawCalls = 0;  ///< geometry submissions of the last frame (SDL_RenderGeometry and the like)
  long long frames = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws (or lays out) one frame of `scene`.
  virtual void Draw(Scene& scene) = 0;
  virtual const RenderStats& stats() const = 0;
};

}  // namespace engine
