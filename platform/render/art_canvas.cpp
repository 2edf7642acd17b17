/*
 * Provides the colour conversion, shape distances and noise that painters combine on a canvas, and
 * turns a finished canvas into bytes. Star lays out its corners and leaves the distance to
 * Polygon, while Noise blends Hash values from the four corners of a grid cell. ToRgba8 works on a
 * copy of the texels, so the canvas itself stays as painted.
 */
#include "platform/render/art_canvas.h"

namespace engine::art {

Rgba Hsv(float h, float s, float v, float a) {
  // Wraps the hue, so -0.25 becomes 0.75. A tiny negative hue can round up to exactly 1, which the
  // % 6 below sends back to red.
  h = h - std::floor(h);
  const float i = std::floor(h * 6), f = h * 6 - i;
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.f, 1.f);
  return Length(pa - ba * h) - r;
}

float Polygon(Vec2 p, const Vec2* v, int n) {
  float d = (p - v[0]).SqrLength();
  float s = 1;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.f, 1.f);
    d = std::min(d, (w - e * h).SqrLength());
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // An edge flips the sign when it spans the height of p and passes on one given side of it, so
    // an odd number of flips means inside. Upward and downward edges both count, which is why the
    // winding does not matter.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Star(Vec2 p, Vec2 c, float r, float inner, int points, float turn) {
  Vec2 pts[32];
  const int n = std::min(points, 16) * 2;
  for (int i = 0; i < n; ++i) {
    // Even corners are tips and odd ones notches: 5 points give 10 corners, 36 degrees apart.
    const float ang = kPi / 2 + turn + static_cast<float>(i) * kPi / static_cast<float>(n / 2);
    const float rr = (i % 2 == 0) ? r : r * inner;
    pts[i] = {c.x + std::cos(ang) * rr, c.y + std::sin(ang) * rr};
  }
  return Polygon(p, pts, n);
}

float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Noise(Vec2 p, std::uint32_t seed) {
  // Flooring keeps the cells continuous below zero: -0.25 lies in cell -1 at 0.75.
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = p.x - fx, ty = p.y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

std::vector<std::uint8_t> ArtCanvas::ToRgba8() const {
  std::vector<Rgba> px = px_;
  std::vector<char> known(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 0;
  // Two rounds of spreading colour into transparent texels: bilinear sampling reaches one texel
  // out, and the smaller levels are sampled up to two texels off at the edges.
  for (int round = 0; round < 2; ++round) {
    // Each round reads only the previous round's texels; writing in place would let colour run on
    // along the scan.
    std::vector<Rgba> next = px;
    std::vector<char> nextKnown = known;
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        if (known[Index(x, y)]) continue;
        float r = 0, g = 0, b = 0, w = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= size_ || ny >= size_ || !known[Index(nx, ny)]) continue;
            const Rgba& n = px[Index(nx, ny)];
            r += n.r;
            g += n.g;
            b += n.b;
            w += 1;
          }
        if (w > 0) {
          // Alpha stays 0, so the borrowed colour matters only to filtering.
          next[Index(x, y)] = {r / w, g / w, b / w, 0};
          nextKnown[Index(x, y)] = 1;
        }
      }
    px.swap(next);
    known.swap(nextKnown);
  }
  std::vector<std::uint8_t> out(px.size() * 4);
  auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (std::size_t i = 0; i < px.size(); ++i) {
    out[i * 4] = q(px[i].r);
    out[i * 4 + 1] = q(px[i].g);
    out[i * 4 + 2] = q(px[i].b);
    out[i * 4 + 3] = q(px[i].a);
  }
  return out;
}

}  // namespace engine::art
