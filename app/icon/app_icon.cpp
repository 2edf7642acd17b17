#include "app/icon/app_icon.h"

#include <algorithm>
#include <cmath>

#include "game/art/ball_art.h"
#include "game/art/brick_art.h"
#include "game/scene/ball_catalogue.h"
#include "game/scene/palette.h"
#include "platform/render/art_canvas.h"

namespace app_icon {

namespace {

using engine::Vec2;
using engine::art::ArtCanvas;
using engine::art::Rgba;

Rgba Of(engine::Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
Rgba Tinted(Rgba c, Rgba tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// A picture painted on its own canvas, laid on `dst` as a square of half side `half` round
// `centre` (unit space), its colours multiplied by `tint` as a widget's colour would.
void Stamp(ArtCanvas& dst, const ArtCanvas& src, Vec2 centre, float half, Rgba tint) {
  const std::vector<std::uint8_t> px = src.ToRgba8();
  const int n = src.size();
  auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, n - 1);
    y = std::clamp(y, 0, n - 1);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
    return Rgba{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  };
  auto sample = [&](Vec2 p) {
    const Vec2 q = (p - centre) * (1 / half);  // the picture's own unit space
    const float fx = (q.x + 1) / 2 * n - 0.5f, fy = (1 - q.y) / 2 * n - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Rgba top = engine::art::Mix(texel(x0, y0), texel(x0 + 1, y0), tx);
    const Rgba bottom = engine::art::Mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
    return Tinted(engine::art::Mix(top, bottom, ty), tint);
  };
  dst.Fill([&](Vec2 p) { return engine::art::Box(p, centre, {half, half}); }, sample);
}

}  // namespace

std::vector<std::uint8_t> Paint(int size) {
  ArtCanvas icon(size);
  const float aa = icon.texel();
  // The board: a rounded tile of the playfield's colour with the wall's rim.
  icon.FillColor([](Vec2 p) { return engine::art::Box(p, {0, 0}, {0.94f, 0.94f}, 0.24f); }, Of(palette::kWall));
  icon.FillColor([](Vec2 p) { return engine::art::Box(p, {0, 0}, {0.86f, 0.86f}, 0.18f); }, Of(palette::kPlayfield));

  // A row of bricks along the top, in the colours of a fresh board.
  const int brickTexels = std::max(16, size / 3);
  ArtCanvas brick(brickTexels), triangle(brickTexels);
  game_art::PaintBrick(brick, engine::Image::Shape::Rect);
  game_art::PaintBrick(triangle, engine::Image::Shape::TriangleBR);
  const Rgba colours[3] = {engine::art::Hex(0xF2545B), engine::art::Hex(0xFFB23F), engine::art::Hex(0x4CC9F0)};
  const float brickHalf = 0.25f;
  for (int i = 0; i < 3; ++i) Stamp(icon, i == 2 ? triangle : brick, {-0.56f + 0.56f * i, 0.5f}, brickHalf, colours[i]);

  // The aim line from the ball up to the middle brick, fading as the game's does.
  const Vec2 ball{-0.3f, -0.52f}, hit{0.f, 0.25f};
  const Rgba aimStart = Of(palette::kAimStart), aimEnd = Of(palette::kAimEnd);
  const float width = std::max(0.035f, 1.5f * aa);
  icon.Fill([&](Vec2 p) { return engine::art::Segment(p, ball, hit, width); },
            [&](Vec2 p) {
              const Vec2 d = hit - ball;
              const float t = ((p.x - ball.x) * d.x + (p.y - ball.y) * d.y) / (d.x * d.x + d.y * d.y);
              return engine::art::Mix(aimStart, aimEnd, t);
            });

  // The ball itself, the game's first ball kind.
  ArtCanvas ballArt(std::max(16, size / 3));
  if (const scene::BallKind* first = scene::AuthoredCatalogue().Find(1, 0)) game_art::PaintBall(ballArt, *first, 1, 1);
  Stamp(icon, ballArt, ball, 0.17f, {1, 1, 1, 1});
  return icon.ToRgba8();
}

}  // namespace app_icon
