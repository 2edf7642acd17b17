// PrimaryPointer: the one pointer the game sees, made from the mouse and the touch screen. The
// left mouse button or the first finger down owns it until it lifts; a second finger, another
// button or the mouse during a touch are ignored. A press on a letterbox bar is ignored with the
// rest of its gesture; a drag that leaves the layout keeps going along its edge.
#pragma once
#include <cstdint>

#include "platform/core/math.h"
#include "platform/input/pointer_mapping.h"

namespace engine {

struct PointerEvent {
  enum class Kind { None, Down, Move, Up, Cancel };
  Kind kind = Kind::None;  ///< None: nothing for the game
  Vec2 screen{};           ///< reference screen units (0..1080 x 0..1920, origin bottom left)
};

class PrimaryPointer {
 public:
  /// Mouse buttons: 0 left, 1 middle, 2 right. Points are window points.
  PointerEvent MouseDown(int button, Vec2 point, const PointerMapping& view);
  PointerEvent MouseMove(Vec2 point, const PointerMapping& view);
  PointerEvent MouseUp(int button, Vec2 point, const PointerMapping& view);
  PointerEvent FingerDown(std::int64_t finger, Vec2 point, const PointerMapping& view);
  PointerEvent FingerMove(std::int64_t finger, Vec2 point, const PointerMapping& view);
  PointerEvent FingerUp(std::int64_t finger, Vec2 point, const PointerMapping& view);
  /// The app lost the foreground, or the system cancelled the touch: a held pointer lets go
  /// without a position (no tap).
  PointerEvent Cancel();

  bool held() const { return owner_ != Owner::None; }

 private:
  enum class Owner { None, Mouse, Finger, Ignored };
  PointerEvent Press(Owner owner, std::int64_t finger, Vec2 point, const PointerMapping& view);
  PointerEvent Release(Vec2 point, const PointerMapping& view);
  PointerEvent Move(Vec2 point, const PointerMapping& view);

  Owner owner_ = Owner::None;
  Owner ignoredOwner_ = Owner::None;  // who holds a press that landed on a bar
  std::int64_t finger_ = 0;
};

}  // namespace engine
