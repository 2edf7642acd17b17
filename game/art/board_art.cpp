/*
 * Pairs a distance function, which gives the covered area, with a colour function evaluated at the
 * same point of unit space, for each layer of both pictures.
 */
#include "game/art/board_art.h"

#include <cmath>
#include <vector>

#include "game/art/rounded_polygon.h"

namespace game_art {

using namespace engine::art;
using engine::Vec2;

void PaintVignette(ArtCanvas& c) {
  c.ClearTo(Rgba{0, 0, 0, 0});
  c.Fill([](Vec2 p) { return Box(p, {0, 0}, {1.1f, 1.1f}); },
         [](Vec2 p) {
           // A rounded falloff: the corners darkest, a wide clear middle.
           const float d = std::pow(std::pow(std::abs(p.x), 4.f) + std::pow(std::abs(p.y), 4.f), 0.25f);
           return Rgba{0, 0, 0, 0.5f * Smooth(0.55f, 1.05f, d)};
         });
}

void PaintShard(ArtCanvas& c) {
  c.ClearTo(Rgba{1, 1, 1, 0});
  const std::vector<Vec2> tri{{-0.9f, -0.7f}, {0.9f, -0.55f}, {-0.2f, 0.9f}};
  auto sdf = [&tri](Vec2 p) { return RoundedPolygon(p, tri, 0.12f); };
  c.Fill(sdf, [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.72f, 0.72f, 0.76f, 1}, Smooth(0.8f, -0.7f, p.y)); });
  // The lit band runs from 0.02 to 0.14 inside the outline, and the intersection with -p.y keeps
  // just its part above y = 0.
  c.Fill([&](Vec2 p) { return Intersect(std::abs(sdf(p) + 0.08f) - 0.06f, -p.y + 0.0f); }, [](Vec2) { return Rgba{1, 1, 1, 1}; });
}

}  // namespace game_art
