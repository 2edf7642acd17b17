// Brick faces and their hit flash.
#pragma once
#include "platform/render/art_canvas.h"
#include "platform/ui/image.h"

namespace game_art {

/// Shape::Rect gives the square brick, the four triangle shapes a right triangle with its right
/// angle at the named corner. Other shapes give the square. The tile fills
/// art_tuning::kBrickTileShare of the picture; the margin holds its drop shadow.
void PaintBrick(engine::art::ArtCanvas& c, engine::Image::Shape shape);
/// The hit flash of that brick: a bright rim with a glow out into the margin and a light wash
/// inside, so a hit shows on a white brick as well as on a coloured one.
void PaintBrickFlash(engine::art::ArtCanvas& c, engine::Image::Shape shape);

}  // namespace game_art
