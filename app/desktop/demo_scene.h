// A stand-in board to look at the drawing with: a HUD, a board of numbered bricks (squares and
// the four triangles), balls flying about and the launcher's three lines. The desktop shows it
// when the build has no game scene; the render benchmark draws it with hundreds of balls.
#pragma once

namespace engine {
class Scene;
}

namespace desktop {

struct DemoOptions {
  int balls = 60;       ///< balls in flight
  int rows = 9;         ///< rows of six bricks
  bool aimLines = true; ///< the launcher's drag line and two aim lines, shown
  bool fullBoard = false;  ///< every cell a brick (no pickups, no gaps)
  unsigned seed = 7;    ///< lives, shapes and ball paths
};

/// Builds the demo into an empty scene: camera, canvas, input system, and the objects above.
/// The balls move by themselves and bounce off the playfield's edges.
void BuildDemoScene(engine::Scene& scene, const DemoOptions& options = {});

}  // namespace desktop
