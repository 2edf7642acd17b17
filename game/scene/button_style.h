// The one look every control is built from: sizes by role, label heights, and where the icon
// goes. Labels are at least 56 canvas units high: 28 pixels in the 540 x 960 window.
#pragma once
#include "platform/core/math.h"

namespace button_style {

/// Primary: the one main action of a screen or panel. Secondary: the other actions there.
/// Tile: a labelled control beside something else where a wide one has no room (icon above the
/// label). Icon: a square control with an icon and no label (close, back, pause, arrows).
/// Offer: a shop card with a picture, a caption and a price.
enum class Role { Primary, Secondary, Tile, Icon, Offer };

inline constexpr engine::Vec2 kPrimarySize{640, 160};
inline constexpr engine::Vec2 kSecondarySize{520, 130};
inline constexpr engine::Vec2 kTileSize{270, 130};
inline constexpr engine::Vec2 kIconSize{120, 120};
inline constexpr engine::Vec2 kOfferSize{400, 380};
inline constexpr float kPrimaryLabel = 64;
inline constexpr float kSecondaryLabel = 56;
/// The smallest label any control has; a label too long for its button shrinks below it only
/// as far as it must to fit.
inline constexpr float kMinLabel = kSecondaryLabel;
/// Corners are this part of the shorter side; an offer card, being a card, has tighter ones.
inline constexpr float kCornerShare = 0.3f;
inline constexpr float kCardCorner = 40;
/// A button this many times wider than high puts its icon beside the label, else above it.
inline constexpr float kBesideAspect = 2.5f;
/// Space inside the edges and between icon and label, canvas units.
inline constexpr float kPadding = 30;
inline constexpr float kGap = 16;

constexpr engine::Vec2 SizeOf(Role r) {
  switch (r) {
    case Role::Primary: return kPrimarySize;
    case Role::Secondary: return kSecondarySize;
    case Role::Tile: return kTileSize;
    case Role::Icon: return kIconSize;
    case Role::Offer: return kOfferSize;
  }
  return kSecondarySize;
}

}  // namespace button_style
