// Brick faces: white tiles with a soft shade and a darker rim, tinted by the brick's colour.
#include "game/art/brick_art.h"

#include <vector>

#include "game/art/rounded_polygon.h"

namespace game_art {

using namespace engine::art;
using engine::Image;
using engine::Vec2;

namespace {

const Rgba kWhite{1, 1, 1, 1};

// White face with a soft top-to-bottom shade and a darker rim: tinted, it reads as a raised tile.
template <class Sdf>
void PaintTile(ArtCanvas& c, Sdf&& sdf) {
  c.ClearTo(kWhite);
  c.Fill(sdf, [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.84f, 0.84f, 0.86f, 1}, Smooth(0.9f, -0.9f, p.y)); });
  const float rim = 0.07f;
  c.Fill([&](Vec2 p) { return std::abs(sdf(p) + rim * 0.5f) - rim * 0.5f; }, [](Vec2) { return Rgba{0.70f, 0.70f, 0.74f, 1}; });
  // A light line along the top inside edge.
  c.Fill([&](Vec2 p) { return Intersect(std::abs(sdf(p) + rim + 0.025f) - 0.02f, -p.y + 0.1f); },
         [](Vec2) {
           return Rgba{1, 1, 1, 0.85f};
         });
}

}  // namespace

void PaintBrick(ArtCanvas& c, Image::Shape shape) {
  const float e = 0.97f, r = 0.17f;
  std::vector<Vec2> tri;
  const Vec2 bl{-e, -e}, br{e, -e}, tr{e, e}, tl{-e, e};
  switch (shape) {
    case Image::Shape::TriangleBL: tri = {bl, br, tl}; break;
    case Image::Shape::TriangleBR: tri = {br, tr, bl}; break;
    case Image::Shape::TriangleTL: tri = {tl, bl, tr}; break;
    case Image::Shape::TriangleTR: tri = {tr, tl, br}; break;
    default: break;
  }
  if (tri.empty()) {
    PaintTile(c, [e, r](Vec2 p) { return Box(p, {0, 0}, {e, e}, r); });
    return;
  }
  PaintTile(c, [tri, r](Vec2 p) { return RoundedPolygon(p, tri, r * 0.7f); });
}

}  // namespace game_art
