// Brick faces.
#pragma once
#include "platform/render/art_canvas.h"
#include "platform/ui/image.h"

namespace game_art {

/// Shape::Rect gives the square brick, the four triangle shapes a right triangle with its right
/// angle at the named corner. Other shapes give the square.
void PaintBrick(engine::art::ArtCanvas& c, engine::Image::Shape shape);

}  // namespace game_art
