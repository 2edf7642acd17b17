// The pictures of the game, drawn by code onto an ArtCanvas of any size. Interface pictures
// (icons, crown, coin, circle, bricks, ring, glow) are white with grey shading so the widget
// colour tints them; balls and the chest carry their own colours.
#pragma once
#include <string_view>
#include <vector>

#include "platform/render/art_canvas.h"
#include "platform/ui/image.h"

namespace engine::art {

/// A white disk filling the canvas.
void PaintCircle(ArtCanvas& c);
/// A white ring (the extra-ball pickup's look).
void PaintRing(ArtCanvas& c);
/// A soft white glow, opaque in the middle and fading to nothing at the edge.
void PaintGlow(ArtCanvas& c);
/// A four-pointed sparkle.
void PaintSpark(ArtCanvas& c);
/// The extra-ball pickup: a ring round a small ball, white.
void PaintPickupBall(ArtCanvas& c);

/// One ball kind: `tier` 1..4, `kind` 0.. (any number; looks repeat with new colours),
/// `skin` 1 (as a chest gives it) or 2 (evolved: a metal ring and a sparkle).
void PaintBall(ArtCanvas& c, int tier, int kind, int skin);

void PaintCrown(ArtCanvas& c);
void PaintCoin(ArtCanvas& c);
void PaintChest(ArtCanvas& c);

/// Brick faces: Shape::Rect gives the square brick, the four triangle shapes a right triangle
/// with its right angle at the named corner. Other shapes give the square.
void PaintBrick(ArtCanvas& c, Image::Shape shape);

/// Names PaintIcon knows.
const std::vector<std::string_view>& IconNames();
/// False for a name not in IconNames().
bool PaintIcon(ArtCanvas& c, std::string_view name);

}  // namespace engine::art
