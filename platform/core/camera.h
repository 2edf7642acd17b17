// Camera and letterbox: the portrait reference layout (1080 x 1920 canvas units, world = canvas
// / 100) shown in any window with bars so the layout keeps its shape.
#pragma once
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

/// Reference layout: the canvas is authored in these units.
inline constexpr float kReferenceWidth = 1080.f;
inline constexpr float kReferenceHeight = 1920.f;
/// World units per canvas unit.
inline constexpr float kWorldPerCanvas = 0.01f;

/// Where the reference layout lands in a window of a given pixel size.
struct Letterbox {
  float windowW = kReferenceWidth, windowH = kReferenceHeight;                    ///< window size in pixels
  float viewX = 0, viewY = 0, viewW = kReferenceWidth, viewH = kReferenceHeight;  ///< view rect, top-left origin

  static Letterbox Fit(float windowW, float windowH);
  /// Window pixel (top-left origin) to reference screen point (bottom-left origin, 0..1080 x
  /// 0..1920); nothing when the pixel is on a bar or outside the window.
  std::optional<Vec2> WindowToScreen(Vec2 pixel) const;
  /// Reference screen point to window pixel (top-left origin).
  Vec2 ScreenToWindow(Vec2 screen) const;
  float PixelsPerScreenUnit() const { return viewW / kReferenceWidth; }
};

/// Orthographic camera centred on its object; shows kReferenceHeight * kWorldPerCanvas world
/// units vertically. Screen points are reference screen points (see Letterbox).
class Camera : public Component {
 public:
  static Camera* main();
  void Awake() override;
  void OnDestroy() override;

  float halfHeight() const { return kReferenceHeight * kWorldPerCanvas * 0.5f; }
  float halfWidth() const { return kReferenceWidth * kWorldPerCanvas * 0.5f; }
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;

  Color32 background{20, 22, 30, 255};  ///< clear colour
  /// Moves the picture only (a shake), world units: drawing adds it to the camera's place, the
  /// pointer and every screen-to-world mapping ignore it.
  Vec2 drawOffset{};
};

}  // namespace engine
