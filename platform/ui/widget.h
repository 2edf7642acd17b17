// Widget: the rectangle every interface element occupies, centred on its object, plus the
// colour it is tinted with. Image and Text build on it; a bare Widget is an invisible hit area.
#pragma once
#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace engine {

class Widget : public Component {
 public:
  Vec2 size{100, 100};                ///< width and height in the object's local units, pivot at the centre
  Color32 color{255, 255, 255, 255};  ///< tint; its alpha multiplies the group alpha when drawn
  /// Takes part in the pointer hit test: the topmost target under a press decides which button
  /// (on it or its nearest ancestor) gets it; a target without a button blocks the ones below.
  bool raycastTarget = true;

  /// The rectangle in local units (centred on the origin).
  Rect LocalRect() const { return Rect::FromCenter({0, 0}, size); }
  /// Axis-aligned world bounds of the transformed corners.
  Rect WorldRect() const;
  /// Exact test in local space, so rotated widgets hit only inside their own outline. A widget
  /// scaled to zero on either axis contains nothing.
  bool ContainsWorldPoint(Vec2 world) const;
  /// Alpha to draw with, in [0, 1]: color.a / 255 times the group alpha of the object.
  float DrawAlpha() const;

  // The scene's event system keeps every widget for its hit test.
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class EventSystem;
  bool registered_ = false;
  std::size_t slot_ = 0;  // place in the event system's list while registered
};

/// Group opacity of an object: the product of Object::alpha from it up to its root, in [0, 1].
/// A widget also multiplies its own color.a / 255 (Widget::DrawAlpha).
float EffectiveAlpha(const Object& obj);

}  // namespace engine
