/*
 * Appends outlines of the physics shapes, coloured by state, and then a panel with frame time and
 * draw figures to a draw list. Shape points pass through one world-to-pixel transform taken from
 * the camera's position, while the panel is laid out in pixels from the letterbox's view corner.
 * Without a physics world the panel is still added.
 */
#include "platform/render/debug_overlay.h"

#include <cmath>
#include <cstdio>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_tuning.h"

namespace engine {

void AppendDebugOverlay(Scene& scene, const ViewMapping& view, const OverlayFigures& f, SceneDrawer& drawer, DrawList& out) {
  namespace rt = render_tuning;
  const Camera* cam = scene.FindObjectOfType<Camera>(false);
  const Affine2 w2p = view.WorldToPixels(cam ? cam->gameObject().position().xy() : Vec2{});
  // Scales up with pixel density but never drops below the base width: 2 pixels per point doubles
  // it, 0.5 leaves it alone.
  const float lw = rt::kOverlayLinePixels * std::max(1.f, view.pixelsPerPoint().y);
  if (const PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) {
    world->ForEachShape([&](const DebugShape& s) {
      // Disabled is tested first, so a disabled trigger shows the disabled colour.
      const Color32 c = !s.enabled ? rt::kOverlayDisabled : s.isTrigger ? rt::kOverlayTrigger : rt::kOverlaySolid;
      if (s.kind == DebugShape::Kind::Circle) {
        const int n = rt::kOverlayCircleSegments;
        Vec2 prev = w2p.Apply({s.center.x + s.radius, s.center.y});
        // Running to i == n brings the last point back round to the start and closes the circle.
        for (int i = 1; i <= n; ++i) {
          const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
          const Vec2 p = w2p.Apply({s.center.x + std::cos(a) * s.radius, s.center.y + std::sin(a) * s.radius});
          drawer.AppendPixelLine(prev, p, lw, lw, c, c, out);
          prev = p;
        }
        return;
      }
      for (int i = 0; i < s.pointCount; ++i) {
        const Vec2 a = w2p.Apply(s.points[static_cast<std::size_t>(i)]);
        const Vec2 b = w2p.Apply(s.points[static_cast<std::size_t>((i + 1) % s.pointCount)]);
        drawer.AppendPixelLine(a, b, lw, lw, c, c, out);
      }
    });
  }

  const Letterbox& lb = view.letterbox();
  const float px = rt::kOverlayTextPixels * std::max(1.f, view.pixelsPerPoint().y);
  char line1[96], line2[96];
  std::snprintf(line1, sizeof line1, "%.2f ms  %.0f fps", static_cast<double>(f.frameMs), static_cast<double>(f.fps));
  std::snprintf(line2, sizeof line2, "%d draw calls  %zu triangles", f.drawCalls, f.triangles);
  const Vec2 at{lb.viewX + px * 0.5f, lb.viewY + px * 0.5f};
  // Offsets scale with the text size: at 20 the text starts 10 pixels in from the corner, and the
  // panel 4 pixels in.
  drawer.AppendPixelRect(at - Vec2{px * 0.3f, px * 0.3f}, at + Vec2{px * 15.f, px * 2.9f}, rt::kOverlayPanel, out);
  drawer.AppendLabel(line1, at, px, rt::kOverlayText, true, out);
  drawer.AppendLabel(line2, at + Vec2{0, px * 1.3f}, px, rt::kOverlayText, false, out);
}

}  // namespace engine
