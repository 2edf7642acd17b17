// The one look every control is built from: sizes by role, label heights, and where the icon
// goes. Labels are at least 56 canvas units high: 28 pixels in the 540 x 960 window.
#pragma once
#include "platform/core/math.h"

namespace button_style {

enum class Role { Primary, Secondary };

inline constexpr engine::Vec2 kPrimarySize{640, 160};
inline constexpr engine::Vec2 kSecondarySize{520, 130};
inline constexpr float kPrimaryLabel = 64;
inline constexpr float kSecondaryLabel = 56;
/// The smallest label any control has; a label too long for its button shrinks below it only
/// as far as it must to fit.
inline constexpr float kMinLabel = kSecondaryLabel;
/// Corners are this part of the shorter side.
inline constexpr float kCornerShare = 0.3f;
/// A button this many times wider than high puts its icon beside the label, else above it.
inline constexpr float kBesideAspect = 2.5f;
/// Space inside the edges and between icon and label, canvas units.
inline constexpr float kPadding = 30;
inline constexpr float kGap = 16;

constexpr engine::Vec2 SizeOf(Role r) { return r == Role::Primary ? kPrimarySize : kSecondarySize; }

}  // namespace button_style
