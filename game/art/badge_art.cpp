// Badges and pickups: the crown, the coin, the pickups and their glow in whites and greys that the
// widget colour tints, and the chest in its own colours.
#include "game/art/badge_art.h"

#include <vector>

namespace game_art {

using namespace engine::art;
using engine::Vec2;

namespace {

// Base colour of the pictures meant for tinting; the chest and the lock cover do without it.
const Rgba kWhite{1, 1, 1, 1};

}  // namespace

void PaintRing(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.84f, 0.12f); }, kWhite);
}

void PaintRingThin(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.9f, 0.04f); }, kWhite);
}

void PaintGlow(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.Fill(
      [](Vec2 p) {
        return Circle(p, {0, 0}, 1.f);
      },
      [](Vec2 p) {
        const float r = Length(p);
        // Opacity falls faster than linearly: halfway out it is 0.5 to the power 1.6, about 0.33.
        // The clamp matters beyond the edge, where a negative base with a fractional exponent
        // would give NaN.
        return Rgba{1, 1, 1, std::pow(std::clamp(1 - r, 0.f, 1.f), 1.6f)};
      });
}

void PaintBurst(ArtCanvas& c) {
  // Twelve soft rays from the middle, brightest near it; white, so the widget colour tints it.
  constexpr int kRays = 12;
  constexpr float kPi = 3.14159265f;
  c.ClearTo(kWhite);
  c.Fill(
      [](Vec2 p) {
        return Circle(p, {0, 0}, 1.f);
      },
      [](Vec2 p) {
        const float r = Length(p);
        // The angle counted in rays, so the axes sit on whole numbers, 30 degrees apart. Where
        // atan2 jumps from pi to -pi this goes from 6 to -6, both whole, which leaves no seam.
        const float a = std::atan2(p.y, p.x) * kRays / (2 * kPi);
        const float ray = 1 - std::abs(a - std::round(a)) * 2;  // 1 on a ray's axis, 0 between
        // Full within 0.75 degrees of an axis and gone beyond 6.75: an offset of 0.225 rays gives
        // ray = 0.55.
        const float width = Smooth(0.55f, 0.95f, ray);
        const float fade = std::pow(std::clamp(1 - r, 0.f, 1.f), 0.8f);
        const float core = std::pow(std::clamp(1 - r / 0.35f, 0.f, 1.f), 1.5f);
        return Rgba{1, 1, 1, std::clamp(width * fade + core, 0.f, 1.f)};
      });
}

void PaintSpark(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.Fill(
      [](Vec2 p) {
        return Star(p, {0, 0}, 0.98f, 0.18f, 4);
      },
      [](Vec2 p) {
        // Opaque out to a radius of 0.2, then thinning to 0.22 at the tips, 0.98 out.
        return Rgba{1, 1, 1, std::clamp(1.2f - Length(p), 0.f, 1.f)};
      });
}

void PaintPickupBall(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.85f, 0.1f); }, kWhite);
  c.Fill(
      [](Vec2 p) {
        return Circle(p, {0, 0}, 0.42f);
      },
      [](Vec2 p) {
        // The value grows towards the lower right, which puts the shade there and the light at the
        // upper left, where the highlight goes.
        return Mix(Rgba{1, 1, 1, 1}, Rgba{0.78f, 0.78f, 0.82f, 1}, Smooth(-0.5f, 0.5f, -p.y + p.x * 0.4f));
      });
  c.Fill([](Vec2 p) { return Circle(p, {-0.14f, 0.15f}, 0.1f); }, [](Vec2) { return Rgba{1, 1, 1, 1}; });
}

void PaintCrown(ArtCanvas& c) {
  c.ClearTo(kWhite);
  const std::vector<Vec2> outline = {{-0.8f, -0.62f}, {0.8f, -0.62f},   {0.88f, 0.32f}, {0.42f, -0.02f},
                                     {0.f, 0.56f},    {-0.42f, -0.02f}, {-0.88f, 0.32f}};
  auto body = [&outline](Vec2 p) {
    // Distances are negative inside, so taking 0.04 off grows the polygon and rounds its corners.
    float d = Polygon(p, outline.data(), static_cast<int>(outline.size())) - 0.04f;
    d = Union(d, Circle(p, {-0.88f, 0.4f}, 0.12f));
    d = Union(d, Circle(p, {0.88f, 0.4f}, 0.12f));
    d = Union(d, Circle(p, {0.f, 0.66f}, 0.13f));
    return d;
  };
  // Outline, face, band and jewels in greys: the widget colour turns it gold, silver or the theme.
  c.FillColor([&](Vec2 p) { return body(p) - 0.06f; }, Rgba{0.55f, 0.5f, 0.45f, 1});
  // Painted over the larger outline, so 0.06 of that stays visible as a border. The edges run from
  // high to low, which puts white at the top.
  c.Fill(body, [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.8f, 0.78f, 0.74f, 1}, Smooth(0.7f, -0.7f, p.y)); });
  c.FillColor([](Vec2 p) { return Box(p, {0, -0.5f}, {0.8f, 0.12f}, 0.02f); }, Rgba{0.78f, 0.75f, 0.7f, 1});
  const Rgba jewel{0.45f, 0.42f, 0.4f, 1};
  c.FillColor([](Vec2 p) { return Circle(p, {0, -0.5f}, 0.085f); }, jewel);
  c.FillColor([](Vec2 p) { return Circle(p, {-0.45f, -0.5f}, 0.065f); }, jewel);
  c.FillColor([](Vec2 p) { return Circle(p, {0.45f, -0.5f}, 0.065f); }, jewel);
  c.Fill([](Vec2 p) { return Circle(p, {-0.02f, -0.47f}, 0.03f); }, [](Vec2) { return Rgba{1, 1, 1, 0.9f}; });
  // Shine on the left spike.
  c.Fill([](Vec2 p) { return Segment(p, {-0.66f, -0.3f}, {-0.74f, 0.12f}, 0.035f); }, [](Vec2) { return Rgba{1, 1, 1, 0.8f}; });
}

void PaintCoin(ArtCanvas& c) {
  // Light greys, like the crown: the widget colour makes it gold (or anything else).
  c.ClearTo(kWhite);
  // Half a texel short of the border, so the soft edge fits in the picture: a texel of 0.04 gives
  // 0.98.
  const float r = 1.f - c.texel() * 0.5f;
  c.Fill(
      [r](Vec2 p) {
        return Circle(p, {0, 0}, r);
      },
      [](Vec2 p) {
        return Mix(Rgba{0.86f, 0.84f, 0.8f, 1}, Rgba{0.62f, 0.58f, 0.52f, 1}, Smooth(-0.8f, 0.8f, -p.y + p.x * 0.3f));
      });
  c.Fill(
      [](Vec2 p) {
        return Circle(p, {0, 0}, 0.8f);
      },
      [](Vec2 p) {
        return Mix(Rgba{1, 1, 1, 1}, Rgba{0.86f, 0.84f, 0.8f, 1}, Smooth(-0.8f, 0.8f, -p.y + p.x * 0.2f));
      });
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.66f, 0.025f); }, Rgba{0.72f, 0.68f, 0.62f, 0.9f});
  // The star's shadow, shifted right and down; it has to come before the star that covers most of
  // it.
  c.FillColor([](Vec2 p) { return Star(p, {0.03f, -0.04f}, 0.46f, 0.46f, 5); }, Rgba{0.6f, 0.56f, 0.5f, 0.9f});
  c.Fill(
      [](Vec2 p) {
        return Star(p, {0, 0}, 0.46f, 0.46f, 5);
      },
      [](Vec2 p) {
        return Mix(Rgba{1, 1, 1, 1}, Rgba{0.9f, 0.88f, 0.84f, 1}, Smooth(0.5f, -0.5f, p.y));
      });
  c.Fill(
      [](Vec2 p) {
        // Keeps the part of the ring where y - 0.6x is above 0.3, the upper left: (-0.64, 0.64)
        // gives 1.02 and stays, (0.64, 0.64) gives 0.26 and goes.
        return Intersect(Ring(p, {0, 0}, 0.9f, 0.05f), 0.3f - (p.y - 0.6f * p.x));
      },
      [](Vec2) {
        return Rgba{1, 1, 1, 0.7f};
      });
}

void PaintChest(ArtCanvas& c) {
  auto body = [](Vec2 p) { return Box(p, {0, -0.36f}, {0.84f, 0.44f}, 0.08f); };
  auto lid = [](Vec2 p) { return Box(p, {0, 0.26f}, {0.84f, 0.26f}, 0.22f); };
  // For the outline only: the slab from y 0 to 0.24 fills in beside the lid's rounded lower
  // corners, which would otherwise notch the silhouette.
  auto whole = [&](Vec2 p) { return Union(body(p), Box(p, {0, 0.12f}, {0.84f, 0.12f}, 0.02f)); };
  const Rgba outline = Hex(0x3B1F0E);
  c.FillColor([&](Vec2 p) { return Union(whole(p), lid(p)) - 0.06f; }, outline);
  // Wooden body with planks.
  c.Fill(body, [](Vec2 p) {
    Rgba w = Mix(Hex(0xA9622F), Hex(0x7A4220), Smooth(0.1f, -0.8f, p.y));
    // 0 in the middle of a plank, 0.15 at a joint. Adding 2 keeps fmod's input positive, since its
    // result takes the input's sign. At y = -0.2 the remainder is 0, so 0.15 - plank is 0 and the
    // wood is darkest.
    const float plank = std::abs(std::fmod(p.y + 2.f, 0.3f) - 0.15f);
    return Mix(Scale(w, 0.72f), w, Smooth(0.0f, 0.035f, 0.15f - plank));
  });
  c.Fill(lid, [](Vec2 p) { return Mix(Hex(0xD08140), Hex(0x9C5528), Smooth(0.5f, 0.0f, p.y)); });
  // Adding 0.06 shrinks the lid, and the cut keeps what lies above 0.38: a strip up to 0.46.
  c.Fill([&](Vec2 p) { return Intersect(lid(p) + 0.06f, -(p.y - 0.38f)); }, [](Vec2) { return Rgba{1, 0.9f, 0.75f, 0.18f}; });
  // Gold bands and the rim between lid and body.
  const auto gold = [](Vec2 p) { return Mix(Hex(0xFFE07A), Hex(0xC88A12), Smooth(0.6f, -0.6f, p.y)); };
  c.FillColor([](Vec2 p) { return Box(p, {0, 0.0f}, {0.86f, 0.06f}, 0.02f) - 0.02f; }, outline);
  c.Fill([](Vec2 p) { return Box(p, {0, 0.0f}, {0.86f, 0.05f}, 0.02f); }, gold);
  for (float x : {-0.56f, 0.56f}) {
    // The box is taller than the chest, and the intersection trims it to the lid and body.
    c.Fill([x, &lid, &body](Vec2 p) { return Intersect(Box(p, {x, 0}, {0.09f, 1.f}), Union(lid(p), body(p)) + 0.0f); }, gold);
  }
  // Lock plate with a keyhole.
  c.FillColor([](Vec2 p) { return Box(p, {0, -0.08f}, {0.17f, 0.21f}, 0.05f) - 0.03f; }, outline);
  c.Fill([](Vec2 p) { return Box(p, {0, -0.08f}, {0.17f, 0.21f}, 0.05f); }, gold);
  c.FillColor(
      [](Vec2 p) {
        return Union(Circle(p, {0, -0.04f}, 0.05f), Box(p, {0, -0.14f}, {0.022f, 0.07f}, 0.02f));
      },
      Hex(0x3B1F0E));
  c.Fill([](Vec2 p) { return Segment(p, {-0.7f, 0.34f}, {-0.3f, 0.44f}, 0.03f); }, [](Vec2) { return Rgba{1, 1, 1, 0.35f}; });
}

}  // namespace game_art

namespace game_art {

void PaintLockCover(ArtCanvas& c) {
  // A dark slate disk the small ball picture sits on, with a padlock at its lower right.
  c.Fill(
      [](Vec2 p) {
        return Circle(p, {0, 0}, 0.98f);
      },
      [](Vec2 p) { return Mix(Hex(0x343A5C), Hex(0x1E2238), Smooth(-0.9f, 0.9f, -p.y)); });
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.93f, 0.04f); }, Hex(0x4A5280));
  const Vec2 at{0.5f, -0.5f};
  // Reaches past the big disk towards the corner but stays within the picture: 0.5 + 0.36 = 0.86.
  c.FillColor([at](Vec2 p) { return Circle(p, at, 0.36f); }, Hex(0x1A1D30));
  c.FillColor(
      [at](Vec2 p) {
        const Vec2 q = p - at;
        // Only the ring's upper half is kept, cut at y 0.06, which is the top of the lock's body
        // (-0.07 + 0.13), so the shackle stands on it.
        return Union(Box(q, {0, -0.07f}, {0.17f, 0.13f}, 0.04f), Intersect(Ring(q, {0, 0.06f}, 0.11f, 0.035f), -(q.y - 0.06f)));
      },
      Hex(0xD6DAEC));
  // Same colour as the disk behind the lock, so the dot reads as a hole.
  c.FillColor([at](Vec2 p) { return Circle(p - at, {0, -0.07f}, 0.035f); }, Hex(0x1A1D30));
}

}  // namespace game_art
