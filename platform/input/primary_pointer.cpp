/*
 * Turns raw mouse and touch calls into at most one event each. Press claims the pointer while
 * nobody owns it, and the public handlers check that the caller is the holder before they hand
 * over to Move or Release. They share owner_, ignoredOwner_ and finger_, and a new gesture can
 * start only once Release or Cancel has set owner_ back to None.
 */
#include "platform/input/primary_pointer.h"

namespace engine {

PointerEvent PrimaryPointer::Press(Owner owner, std::int64_t finger, Vec2 point, const PointerMapping& view) {
  // Returning before finger_ is written keeps the holder's id, so its later moves and lift still
  // match.
  if (owner_ != Owner::None) return {};
  finger_ = finger;
  const auto screen = view.ScreenFromWindowPoint(point);
  if (!screen) {  // on a bar: this gesture is not the game's
    // Ignored still counts as owned, so sliding from the bar onto the layout starts no press;
    // ignoredOwner_ records whose lift ends it.
    owner_ = Owner::Ignored;
    ignoredOwner_ = owner;
    return {};
  }
  owner_ = owner;
  return {PointerEvent::Kind::Down, *screen};
}

PointerEvent PrimaryPointer::Release(Vec2 point, const PointerMapping& view) {
  // Read before the reset below wipes it.
  const bool ignored = owner_ == Owner::Ignored;
  owner_ = Owner::None;
  ignoredOwner_ = Owner::None;
  if (ignored) return {};
  return {PointerEvent::Kind::Up, view.ScreenFromWindowPointClamped(point)};
}

PointerEvent PrimaryPointer::Move(Vec2 point, const PointerMapping& view) {
  if (owner_ == Owner::Ignored) return {};
  return {PointerEvent::Kind::Move, view.ScreenFromWindowPointClamped(point)};
}

PointerEvent PrimaryPointer::MouseDown(int button, Vec2 point, const PointerMapping& view) {
  if (button != 0) return {};
  return Press(Owner::Mouse, 0, point, view);
}

PointerEvent PrimaryPointer::MouseMove(Vec2 point, const PointerMapping& view) {
  const bool mine = owner_ == Owner::Mouse || (owner_ == Owner::Ignored && ignoredOwner_ == Owner::Mouse);
  if (owner_ == Owner::None) {
    // Hovering: the position follows the mouse, nothing is pressed.
    if (const auto s = view.ScreenFromWindowPoint(point)) return {PointerEvent::Kind::Move, *s};
    return {};
  }
  return mine ? Move(point, view) : PointerEvent{};
}

PointerEvent PrimaryPointer::MouseUp(int button, Vec2 point, const PointerMapping& view) {
  const bool mine = owner_ == Owner::Mouse || (owner_ == Owner::Ignored && ignoredOwner_ == Owner::Mouse);
  if (button != 0 || !mine) return {};
  return Release(point, view);
}

PointerEvent PrimaryPointer::FingerDown(std::int64_t finger, Vec2 point, const PointerMapping& view) {
  return Press(Owner::Finger, finger, point, view);
}

PointerEvent PrimaryPointer::FingerMove(std::int64_t finger, Vec2 point, const PointerMapping& view) {
  // The id alone is not enough: a mouse press stores finger_ 0, which a touch with id 0 would
  // match.
  const bool mine =
      (owner_ == Owner::Finger || (owner_ == Owner::Ignored && ignoredOwner_ == Owner::Finger)) && finger == finger_;
  return mine ? Move(point, view) : PointerEvent{};
}

PointerEvent PrimaryPointer::FingerUp(std::int64_t finger, Vec2 point, const PointerMapping& view) {
  const bool mine =
      (owner_ == Owner::Finger || (owner_ == Owner::Ignored && ignoredOwner_ == Owner::Finger)) && finger == finger_;
  return mine ? Release(point, view) : PointerEvent{};
}

PointerEvent PrimaryPointer::Cancel() {
  // An ignored press never sent a Down, so it ends without a Cancel event.
  const bool live = owner_ == Owner::Mouse || owner_ == Owner::Finger;
  owner_ = Owner::None;
  ignoredOwner_ = Owner::None;
  return live ? PointerEvent{PointerEvent::Kind::Cancel, {}} : PointerEvent{};
}

}  // namespace engine
