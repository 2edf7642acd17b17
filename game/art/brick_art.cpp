// Brick faces: white tiles tinted by the brick's colour. Tinting multiplies, so every shade below
// keeps its ratio to the face at every step from white to the theme colour (or mid grey): the rim
// and the bevel read on a white brick and on a dark one alike.
#include "game/art/brick_art.h"

#include <cmath>
#include <functional>
#include <vector>

#include "game/art/art_tuning.h"
#include "game/art/rounded_polygon.h"

namespace game_art {

using namespace engine::art;
using engine::Image;
using engine::Vec2;

namespace {

using Shape = std::function<float(Vec2)>;

// The brick's outline in unit space: the tile of art_tuning::kBrickTileShare with rounded corners.
Shape Outline(Image::Shape shape) {
  const float e = art_tuning::kBrickTileShare, r = 0.17f * e;
  const Vec2 bl{-e, -e}, br{e, -e}, tr{e, e}, tl{-e, e};
  std::vector<Vec2> tri;
  switch (shape) {
    case Image::Shape::TriangleBL: tri = {bl, br, tl}; break;
    case Image::Shape::TriangleBR: tri = {br, tr, bl}; break;
    case Image::Shape::TriangleTL: tri = {tl, bl, tr}; break;
    case Image::Shape::TriangleTR: tri = {tr, tl, br}; break;
    default: break;
  }
  if (tri.empty()) return [e, r](Vec2 p) { return Box(p, {0, 0}, {e, e}, r); };
  return [tri, r](Vec2 p) { return RoundedPolygon(p, tri, r * 0.7f); };
}

// The outward direction of the outline at `p` (the distance's gradient).
Vec2 Normal(const Shape& sdf, Vec2 p) {
  const float h = 0.004f;
  Vec2 n{sdf({p.x + h, p.y}) - sdf({p.x - h, p.y}), sdf({p.x, p.y + h}) - sdf({p.x, p.y - h})};
  const float l = Length(n);
  return l > 0 ? Vec2{n.x / l, n.y / l} : Vec2{0, 1};
}

}  // namespace

void PaintBrick(ArtCanvas& c, Image::Shape shape) {
  namespace at = art_tuning;
  const Shape sdf = Outline(shape);
  c.ClearTo(Rgba{1, 1, 1, 1});
  // A soft drop shadow down and to the right, black so no tint shows in it.
  const Vec2 drop{0.025f, -0.05f};
  c.Fill([&](Vec2 p) { return sdf(p - drop) - 0.07f; },
         [&](Vec2 p) {
           const float d = sdf(p - drop);
           return Rgba{0, 0, 0, at::kBrickShadow * Smooth(0.07f, -0.04f, d)};
         });
  // The face: light at the top, deeper at the bottom, with a soft gloss up and to the left.
  c.Fill(sdf, [](Vec2 p) {
    Rgba face = Mix(Rgba{1, 1, 1, 1}, Rgba{0.80f, 0.80f, 0.83f, 1}, Smooth(0.8f, -0.9f, p.y));
    const float gloss = Smooth(0.9f, 0.1f, Length(Vec2{(p.x + 0.3f) * 0.8f, p.y - 0.45f}));
    return Mix(face, Rgba{1, 1, 1, 1}, gloss * 0.5f);
  });
  // The bevel: a band inside the rim lit from the top left, shaded to the bottom right.
  const float rim = at::kBrickRim, bevel = at::kBrickBevel;
  c.Fill([&](Vec2 p) { return std::abs(sdf(p) + rim + bevel * 0.5f) - bevel * 0.5f; },
         [&](Vec2 p) {
           const Vec2 n = Normal(sdf, p);
           const float lit = 0.5f + 0.5f * (n.y * 0.8f - n.x * 0.6f);
           return Mix(Rgba{0.62f, 0.62f, 0.66f, 1}, Rgba{1, 1, 1, 1}, lit);
         });
  // The rim: dark enough to edge a white brick on the dark board, and the tint keeps its ratio.
  c.Fill([&](Vec2 p) { return std::abs(sdf(p) + rim * 0.5f) - rim * 0.5f; },
         [](Vec2) { return Rgba{at::kBrickRimShade, at::kBrickRimShade, at::kBrickRimShade + 0.03f, 1}; });
}

void PaintBrickFlash(ArtCanvas& c, Image::Shape shape) {
  const Shape sdf = Outline(shape);
  c.ClearTo(Rgba{1, 1, 1, 1});
  const float margin = 1 - art_tuning::kBrickTileShare;
  // Glow out into the margin, strongest at the edge.
  c.Fill([&](Vec2 p) { return sdf(p) - margin; },
         [&](Vec2 p) {
           const float d = std::max(sdf(p), 0.f) / margin;
           return Rgba{1, 1, 1, std::pow(std::clamp(1 - d, 0.f, 1.f), 2.f) * 0.8f};
         });
  // A light wash over the face and a bright rim on it.
  c.Fill(sdf, [](Vec2) { return Rgba{1, 1, 1, 0.55f}; });
  c.Fill([&](Vec2 p) { return std::abs(sdf(p) + 0.03f) - 0.03f; }, [](Vec2) { return Rgba{1, 1, 1, 1}; });
}

}  // namespace game_art
