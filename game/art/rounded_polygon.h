// A shape the icons and the bricks share: a convex polygon with rounded corners.
#pragma once
#include <vector>

#include "platform/render/art_canvas.h"

namespace game_art {

/// Signed distance to the convex, counter-clockwise polygon `pts` with its corners rounded by
/// `radius` (the outline stays where `pts` puts it).
float RoundedPolygon(engine::Vec2 p, const std::vector<engine::Vec2>& pts, float radius);

}  // namespace game_art
