// ViewMapping: how a window shows the reference layout. Pointer events arrive in window points,
// drawing happens in window pixels (more of them on a hi-DPI screen), and the letterbox puts the
// portrait layout in the middle of either. Input and drawing both go through this one mapping.
#pragma once
#include <optional>

#include "platform/core/camera.h"
#include "platform/core/math.h"
#include "platform/input/pointer_mapping.h"
#include "platform/render/draw_list.h"

namespace engine {

class ViewMapping final : public PointerMapping {
 public:
  /// `points`: the window's size in the units of its pointer events; `pixels`: the size of its
  /// drawable. Equal on a normal screen, pixels = 2 x points on a typical hi-DPI one.
  static ViewMapping For(Vec2 points, Vec2 pixels);

  const Letterbox& letterbox() const { return box_; }
  Vec2 pixelSize() const { return pixels_; }
  /// Window pixels per window point (1 on a normal screen).
  Vec2 pixelsPerPoint() const { return ratio_; }

  // Pointer events: window points to reference screen points (see PointerMapping).
  std::optional<Vec2> ScreenFromWindowPoint(Vec2 point) const override;
  Vec2 ScreenFromWindowPointClamped(Vec2 point) const override;
  /// A window point to a world point of the camera at `cameraPos`; nothing on a bar.
  std::optional<Vec2> WorldFromWindowPoint(Vec2 point, Vec2 cameraPos) const;

  /// World units to window pixels, for a camera at `cameraPos` (the camera shows the reference
  /// layout's height of world, see Camera).
  Affine2 WorldToPixels(Vec2 cameraPos) const;

 private:
  Letterbox box_;
  Vec2 pixels_{kReferenceWidth, kReferenceHeight};
  Vec2 ratio_{1, 1};
};

}  // namespace engine
