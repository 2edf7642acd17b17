// Ball skins. Every kind of the catalogue names a pattern and three colours (tier 1 glossy
// solids, tier 2 stripes and dots, tier 3 emblems, tier 4 rare materials); the evolved skin adds
// a metal ring and a sparkle. All of them share one sphere lighting so they read as balls at 25
// pixels. A new kind is a new entry of the catalogue file.
#include "game/art/ball_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "game/art/art_tuning.h"

namespace game_art {

using namespace engine::art;
using engine::kPi;
using engine::Vec2;

namespace {

struct Look {
  Rgba a, b, c;
};

// The look of a ball before the lighting, at `p` on the unit disk; `aa` is one texel.
using Pattern = Rgba (*)(const Look& k, Vec2 p, float aa, std::uint32_t seed);

struct Kind {
  Pattern pattern;
  Look colours;
  float lighting = 1.f;  ///< how much of the sphere shading it takes
};

float Cov(float d, float aa) { return std::clamp(0.5f - d / aa, 0.f, 1.f); }
float Frac(float x) { return x - std::floor(x); }

// Distance-like value to the edges of stripes of `period` along `t`: negative inside the
// first half of each period.
float StripeDistance(float t, float period) {
  const float f = Frac(t / period);
  return (std::abs(f - 0.5f) - 0.25f) * period * -1.f;
}

float Heart(Vec2 p) {
  p.x = std::abs(p.x);
  auto dot2 = [](Vec2 v) { return v.x * v.x + v.y * v.y; };
  if (p.y + p.x > 1.f) return std::sqrt(dot2(p - Vec2{0.25f, 0.75f})) - std::sqrt(2.f) / 4.f;
  const float m = 0.5f * std::max(p.x + p.y, 0.f);
  const float d = std::sqrt(std::min(dot2(p - Vec2{0.f, 1.f}), dot2(p - Vec2{m, m})));
  return p.x > p.y ? d : -d;
}

// Glossy solid: a soft diagonal gradient between the two tones.
Rgba Gloss(const Look& k, Vec2 p, float, std::uint32_t) { return Mix(k.a, k.b, Smooth(-0.6f, 1.1f, -p.y * 0.8f + p.x * 0.4f)); }

// Diagonal stripes.
Rgba Stripes(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float t = (p.x + p.y) * 0.7071f;
  return Mix(k.a, k.b, Cov(StripeDistance(t, 0.5f), aa));
}

// A broad band round the middle, like a striped pool ball.
Rgba Band(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float band = std::abs(p.y) - 0.42f;
  Rgba c = Mix(k.b, k.a, Cov(band, aa));
  return Mix(c, k.c, Cov(std::abs(band) - 0.035f, aa) * 0.8f);
}

// Two halves with a seam.
Rgba Halves(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float seam = p.x * 0.8f + p.y * 0.6f;
  Rgba c = Mix(k.a, k.b, Cov(-seam, aa));
  return Mix(c, Hex(0xFFFFFF), Cov(std::abs(seam) - 0.06f, aa));
}

// Dots on a staggered grid.
Rgba Dots(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float s = 0.5f;
  const float row = std::floor(p.y / s + 0.5f);
  const float off = (static_cast<int>(row) & 1) ? s * 0.5f : 0.f;
  const Vec2 q{Frac((p.x + off) / s + 0.5f) * s - s * 0.5f, p.y - row * s};
  return Mix(k.a, k.b, Cov(Length(q) - 0.14f, aa));
}

// Star.
Rgba StarEmblem(const Look& k, Vec2 p, float aa, std::uint32_t) {
  Rgba c = Mix(k.a, Scale(k.a, 0.75f), Smooth(-1, 1, -p.y));
  c = Mix(c, k.c, Cov(Ring(p, {0, 0}, 0.74f, 0.05f), aa));
  return Mix(c, k.b, Cov(Star(p, {0, 0.02f}, 0.58f, 0.45f, 5), aa));
}

// Target rings.
Rgba Target(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float r = Length(p);
  Rgba c = Mix(k.a, k.b, Cov(StripeDistance(r + 0.1f, 0.4f), aa));
  return Mix(c, k.a, Cov(r - 0.14f, aa));
}

// Beach ball: six segments round a white cap.
Rgba BeachBall(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float ang = std::atan2(p.y, p.x) / (2 * kPi) + 0.5f;
  const int seg = static_cast<int>(std::floor(ang * 6)) % 6;
  const Rgba cols[3] = {k.a, k.b, k.c};
  Rgba c = (seg % 2 == 1) ? Hex(0xFFFFFF) : cols[(seg / 2) % 3];
  // Soften the segment borders.
  const float edge = std::abs(Frac(ang * 6 + 0.5f) - 0.5f) / 6 * 2 * kPi * Length(p);
  c = Mix(c, Scale(c, 0.85f), Cov(edge - 0.02f, aa));
  return Mix(c, Hex(0xFFFFFF), Cov(Length(p) - 0.2f, aa));
}

// Swirl of two colours with a dot in each.
Rgba Swirl(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float big = Circle(p, {0, 0}, 1.f);
  const float upper = Circle(p, {0, 0.5f}, 0.5f), lower = Circle(p, {0, -0.5f}, 0.5f);
  float dark = Intersect(big, -p.x);           // left half
  dark = Union(Subtract(dark, upper), lower);  // S curve
  dark = Subtract(dark, Circle(p, {0, -0.5f}, 0.14f));
  dark = Union(dark, Circle(p, {0, 0.5f}, 0.14f));
  return Mix(k.b, k.a, Cov(dark, aa));
}

// Heart.
Rgba HeartEmblem(const Look& k, Vec2 p, float aa, std::uint32_t) {
  Rgba c = Mix(k.a, Scale(k.a, 0.8f), Smooth(-1, 1, -p.y));
  const Vec2 q{p.x / 1.15f, (p.y + 0.58f) / 1.15f};
  c = Mix(c, k.c, Cov(Heart(q) * 1.15f - 0.05f, aa));
  return Mix(c, k.b, Cov(Heart(q) * 1.15f, aa));
}

// Eight ball.
Rgba EightBall(const Look& k, Vec2 p, float aa, std::uint32_t) {
  Rgba c = Mix(k.a, k.b, Cov(Circle(p, {0.12f, 0.12f}, 0.42f), aa));
  const float eight = Union(Ring(p, {0.12f, 0.25f}, 0.1f, 0.04f), Ring(p, {0.12f, 0.01f}, 0.13f, 0.045f));
  return Mix(c, k.c, Cov(eight, aa));
}

// Banded planet with a ring across it.
Rgba Planet(const Look& k, Vec2 p, float aa, std::uint32_t) {
  Rgba c = Mix(k.a, k.b, 0.5f + 0.5f * std::sin(p.y * 9 + std::sin(p.x * 3) * 0.8f));
  const Vec2 q{p.x * 0.94f + p.y * 0.34f, -p.x * 0.34f + p.y * 0.94f};
  const float ringD = std::abs(Length({q.x, q.y * 4.f}) - 0.92f) - 0.16f;
  return Mix(c, k.c, Cov(ringD / 2.2f, aa) * (q.y < 0 || std::abs(q.x) > 0.55f ? 1.f : 0.f));
}

// Flower.
Rgba Flower(const Look& k, Vec2 p, float aa, std::uint32_t) {
  Rgba c = Mix(k.a, Scale(k.a, 0.75f), Smooth(-1, 1, -p.y));
  float petals = 1e9f;
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3 + kPi / 2;
    petals = Union(petals, Circle(p, {std::cos(a) * 0.4f, std::sin(a) * 0.4f}, 0.24f));
  }
  c = Mix(c, k.b, Cov(petals, aa));
  return Mix(c, k.c, Cov(Circle(p, {0, 0}, 0.2f), aa));
}

// Rainbow swirl.
Rgba Rainbow(const Look&, Vec2 p, float, std::uint32_t) {
  const float r = Length(p), ang = std::atan2(p.y, p.x);
  const Rgba c = Hsv(ang / (2 * kPi) + r * 0.25f, 0.85f, 1.f);
  return Mix(Hex(0xFFFFFF), c, Smooth(0.0f, 0.55f, r));
}

// Galaxy: nebula and stars.
Rgba Galaxy(const Look& k, Vec2 p, float aa, std::uint32_t seed) {
  const float n = Noise(p * 3.f, seed) * 0.6f + Noise(p * 7.f, seed + 1) * 0.4f;
  Rgba c = Mix(k.a, k.b, Smooth(0.35f, 0.8f, n));
  c = Mix(c, k.c, Smooth(0.62f, 0.9f, n) * 0.7f);
  const Vec2 cell{std::floor(p.x * 7), std::floor(p.y * 7)};
  const float h = Hash(static_cast<int>(cell.x), static_cast<int>(cell.y), seed + 7);
  if (h > 0.72f) {
    const Vec2 at{(cell.x + 0.2f + 0.6f * Hash(static_cast<int>(cell.x), 3, seed)) / 7,
                  (cell.y + 0.2f + 0.6f * Hash(3, static_cast<int>(cell.y), seed)) / 7};
    c = Mix(c, Hex(0xFFFFFF), Cov(Length(p - at) - 0.035f * (h - 0.6f) * 3, aa));
  }
  return c;
}

// Fire.
Rgba Fire(const Look& k, Vec2 p, float, std::uint32_t seed) {
  const float r = Length(p);
  const float n = Noise({p.x * 4, p.y * 4 - 1.f}, seed);
  const float heat = std::clamp(1.1f - r - (p.y + 1) * 0.15f + (n - 0.5f) * 0.5f, 0.f, 1.f);
  return heat > 0.55f ? Mix(k.b, k.a, (heat - 0.55f) / 0.45f) : Mix(k.c, k.b, heat / 0.55f);
}

// Crystal facets.
Rgba Crystal(const Look& k, Vec2 p, float aa, std::uint32_t seed) {
  const float r = Length(p), ang = std::atan2(p.y, p.x);
  const int facet = static_cast<int>(std::floor((ang / (2 * kPi) + 0.5f) * 8)) % 8;
  const bool inner = std::max(std::abs(p.x), std::abs(p.y)) * 0.7f + (std::abs(p.x) + std::abs(p.y)) * 0.3f < 0.42f;
  const float h = Hash(facet, inner ? 1 : 2, seed);
  Rgba c = Mix(k.b, k.a, h);
  if (inner) c = Mix(k.a, Hex(0xFFFFFF), 0.4f + h * 0.4f);
  const float edge = std::abs(Frac((ang / (2 * kPi) + 0.5f) * 8 + 0.5f) - 0.5f) / 8 * 2 * kPi * r;
  return Mix(c, k.c, Cov(edge - 0.012f, aa) * 0.6f * Smooth(0.3f, 0.5f, r));
}

// Polished gold with a star stamped in it.
Rgba Gold(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float r = Length(p), ang = std::atan2(p.y, p.x);
  Rgba c = Mix(k.a, k.b, 0.5f + 0.5f * std::sin(r * 14.f + ang * 0.5f) * 0.5f + p.y * -0.3f);
  const float star = Star(p, {0, 0.02f}, 0.5f, 0.45f, 5);
  c = Mix(c, Scale(k.c, 1.1f), Cov(Star(p - Vec2{0.03f, -0.03f}, {0, 0.02f}, 0.5f, 0.45f, 5), aa));
  return Mix(c, Mix(k.a, Hex(0xFFFFFF), 0.3f), Cov(star, aa));
}

// Neon: a dark core with glowing rings.
Rgba Neon(const Look& k, Vec2 p, float aa, std::uint32_t) {
  const float r = Length(p);
  Rgba c = k.a;
  const float g1 = std::exp(-std::pow((r - 0.62f) / 0.09f, 2.f));
  const float g2 = std::exp(-std::pow((r - 0.3f) / 0.06f, 2.f));
  c = Mix(c, k.b, g1);
  c = Mix(c, k.c, g2);
  return Mix(c, Hex(0xFFFFFF), Cov(std::abs(r - 0.62f) - 0.02f, aa) * 0.8f);
}

// Plasma.
Rgba Plasma(const Look& k, Vec2 p, float, std::uint32_t seed) {
  const float r = Length(p);
  const float v = std::sin(p.x * 5 + seed % 7) + std::sin(p.y * 6) + std::sin((p.x + p.y) * 4) + std::sin(r * 9);
  const float t = v * 0.25f + 0.5f;
  return t < 0.5f ? Mix(k.a, k.b, t * 2) : Mix(k.b, k.c, t * 2 - 1);
}

// Marble veins.
Rgba Marble(const Look& k, Vec2 p, float, std::uint32_t seed) {
  const float n = Noise(p * 2.5f, seed) + 0.5f * Noise(p * 5.f, seed + 3);
  const float vein = std::abs(std::sin((p.x * 2 + p.y + n * 3.2f) * 3.f));
  Rgba c = Mix(k.a, Mix(k.a, k.b, 0.35f), n * 0.5f);
  return Mix(k.c, c, Smooth(0.02f, 0.25f, vein));
}

// The patterns a kind may be painted with, by the name the catalogue gives; a kind that glows
// rather than shines takes less of the sphere shading.
struct NamedPattern {
  std::string_view name;
  Pattern pattern;
  float lighting = 1.f;
};
const NamedPattern kPatterns[] = {
    {"gloss", Gloss},     {"stripes", Stripes}, {"band", Band},       {"halves", Halves},   {"dots", Dots},
    {"star", StarEmblem}, {"target", Target},   {"beach", BeachBall}, {"swirl", Swirl},     {"heart", HeartEmblem},
    {"eight", EightBall}, {"planet", Planet},   {"flower", Flower},   {"rainbow", Rainbow}, {"galaxy", Galaxy},
    {"fire", Fire},       {"crystal", Crystal}, {"gold", Gold},       {"neon", Neon, 0.5f}, {"plasma", Plasma},
    {"marble", Marble},
};

const NamedPattern* FindPattern(std::string_view name) {
  for (const NamedPattern& p : kPatterns)
    if (p.name == name) return &p;
  return nullptr;
}

Rgba Of(engine::Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}; }

// Sphere lighting from the top left, a darker rim and a specular spot.
Rgba Light(Rgba c, Vec2 p, float amount) {
  const float r2 = std::min(p.x * p.x + p.y * p.y, 1.f);
  const float z = std::sqrt(1 - r2);
  const float lx = -0.45f, ly = 0.55f, lz = 0.70f;  // normalised
  const float diffuse = std::max(p.x * lx + p.y * ly + z * lz, 0.f);
  const float k = 1.f + amount * (0.48f * diffuse - 0.28f);
  Rgba out = Scale(c, k);
  out = Mix(out, Scale(c, 0.55f), Smooth(0.82f, 1.f, std::sqrt(r2)) * 0.55f * amount);
  const float spot = std::exp(-((p.x + 0.36f) * (p.x + 0.36f) + (p.y - 0.42f) * (p.y - 0.42f)) / 0.03f);
  return Mix(out, Hex(0xFFFFFF), spot * 0.6f * amount);
}

}  // namespace

const std::vector<std::string_view>& BallLooks() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const NamedPattern& p : kPatterns) out.push_back(p.name);
    return out;
  }();
  return names;
}

void PaintBall(ArtCanvas& canvas, const catalogue::BallKind& kind, int tier, int skin) {
  const NamedPattern* named = FindPattern(kind.look);
  const NamedPattern& row = named ? *named : kPatterns[0];
  const float aa = canvas.texel();
  const Look look = {Of(kind.colors[0]), Of(kind.colors[1]), Of(kind.colors[2])};
  std::uint32_t seed = static_cast<std::uint32_t>(tier * 131 + 5);
  for (char ch : kind.id) seed = seed * 31u + static_cast<unsigned char>(ch);

  const float radius = 1.f - aa * 0.5f;
  canvas.Fill(
      [radius](Vec2 p) {
        return Circle(p, {0, 0}, radius);
      },
      [&](Vec2 p) {
        const Vec2 q = p * (1.f / radius);
        Rgba base = row.pattern(look, q, aa, seed);
        base.a = 1;
        return Light(base, q, row.lighting);
      });
  // A thin dark edge keeps every ball readable on any background.
  canvas.Fill(
      [radius, aa](Vec2 p) {
        return Ring(p, {0, 0}, radius - aa * 1.2f, aa * 0.9f);
      },
      [](Vec2) {
        return Rgba{0, 0, 0, 0.28f};
      });

  if (skin >= 2) {
    // Evolved: a metal ring just inside the edge and a sparkle on the light side.
    const bool rainbow = tier == 4;
    // The ring sits on a dark band so it shows on light balls as well as dark ones.
    canvas.Fill(
        [radius](Vec2 p) {
          return Ring(p, {0, 0}, radius * 0.84f, 0.1f);
        },
        [](Vec2) {
          return Rgba{0.08f, 0.06f, 0.12f, 0.7f};
        });
    canvas.Fill(
        [radius](Vec2 p) {
          return Ring(p, {0, 0}, radius * 0.84f, 0.06f);
        },
        [rainbow](Vec2 p) {
          if (rainbow) return Hsv(std::atan2(p.y, p.x) / (2 * kPi), 0.7f, 1.f);
          return Mix(Hex(0xFFF3B0), Hex(0xC98A12), Smooth(-0.9f, 0.9f, -p.y + p.x * 0.3f));
        });
    // Two sparkles, a large one on the light side and a small one across from it.
    const struct {
      Vec2 at;
      float size;
    } sparkles[] = {{{-0.38f, 0.44f}, 0.3f}, {{0.42f, -0.36f}, 0.18f}};
    for (const auto& sp : sparkles)
      canvas.Fill([sp](Vec2 p) { return Star(p, sp.at, sp.size, 0.22f, 4); },
                  [sp](Vec2 p) {
                    return Rgba{1, 1, 1, 0.95f - Length(p - sp.at) * 0.45f / sp.size};
                  });
  }
}

}  // namespace game_art
