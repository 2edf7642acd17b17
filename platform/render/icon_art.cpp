// Interface pictures: the circle levels, bricks, icons, crown, coin and chest.
#include <array>

#include "platform/render/sprite_art.h"

namespace engine::art {

namespace {

const Rgba kWhite{1, 1, 1, 1};

// Polygon shrunk by `inset` (convex, counter-clockwise), for rounding its corners afterwards.
std::vector<Vec2> InsetConvex(const std::vector<Vec2>& pts, float inset) {
  const int n = static_cast<int>(pts.size());
  std::vector<Vec2> out(pts.size());
  // Moves the two edges that meet at a corner inwards and takes their crossing as the new corner.
  // For the square (0,0), (4,0), (4,4), (0,4) and inset 1, corner 0 has p0 = (1,4), p1 = (0,1) and
  // t = 3, which gives (1,1). Clockwise points would turn the normals outwards and grow the shape
  // instead.
  for (int i = 0; i < n; ++i) {
    const Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    const Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    const Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};  // inward normals of a counter-clockwise polygon
    // Intersection of the two edges moved inwards.
    const Vec2 p0 = prev + n0 * inset, p1 = cur + n1 * inset;
    // Cross product of two unit directions, so the sine of the turn at this corner. It is 0 when
    // three neighbouring points lie in a line, and the division below then has no usable result;
    // polygons passed in must turn at each point.
    const float den = e0.x * e1.y - e0.y * e1.x;
    const float t = ((p1.x - p0.x) * e1.y - (p1.y - p0.y) * e1.x) / den;
    out[static_cast<std::size_t>(i)] = p0 + e0 * t;
  }
  return out;
}

// Shrinks the polygon by the radius, then grows it back by subtracting the same radius from the
// distance. Straight edges return to where they were and corners become arcs. The points must be
// convex and counter-clockwise, and the radius small enough that the shrunken polygon does not
// turn inside out.
float RoundedPolygon(Vec2 p, const std::vector<Vec2>& pts, float radius) {
  const std::vector<Vec2> in = InsetConvex(pts, radius);
  return Polygon(p, in.data(), static_cast<int>(in.size())) - radius;
}

// White face with a soft top-to-bottom shade and a darker rim: tinted, it reads as a raised tile.
template <class Sdf>
void PaintTile(ArtCanvas& c, Sdf&& sdf) {
  c.ClearTo(kWhite);
  c.Fill(sdf, [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.84f, 0.84f, 0.86f, 1}, Smooth(0.9f, -0.9f, p.y)); });
  // The rim test is negative for distances from -0.07 to 0, a band just inside the edge. The light
  // line that follows covers -0.115 to -0.075, so it stays clear of the rim, and its second term
  // keeps it above y = 0.1.
  const float rim = 0.07f;
  c.Fill([&](Vec2 p) { return std::abs(sdf(p) + rim * 0.5f) - rim * 0.5f; },
         [](Vec2) { return Rgba{0.70f, 0.70f, 0.74f, 1}; });
  // A light line along the top inside edge.
  c.Fill([&](Vec2 p) { return Intersect(std::abs(sdf(p) + rim + 0.025f) - 0.02f, -p.y + 0.1f); },
         [](Vec2) { return Rgba{1, 1, 1, 0.85f}; });
}

// ---- icons (white on transparent, unit space) --------------------------------------------------

float IconPlay(Vec2 p) { return RoundedPolygon(p, {{-0.42f, -0.64f}, {0.7f, 0.f}, {-0.42f, 0.64f}}, 0.12f); }

float IconPause(Vec2 p) { return Union(Box(p, {-0.3f, 0}, {0.16f, 0.62f}, 0.08f), Box(p, {0.3f, 0}, {0.16f, 0.62f}, 0.08f)); }

float IconClose(Vec2 p) {
  return Union(Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.13f), Segment(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.13f));
}

float IconHome(Vec2 p) {
  // The roof's base at y 0.02 lies below the body's top at 0.06, so the union has no seam. The
  // door is subtracted last and reaches to -0.83, just past the body's bottom at -0.82, which
  // leaves it open below.
  const float roof = RoundedPolygon(p, {{-0.88f, 0.02f}, {0.88f, 0.02f}, {0.f, 0.82f}}, 0.08f);
  const float body = Box(p, {0, -0.38f}, {0.58f, 0.44f}, 0.07f);
  const float chimney = Box(p, {0.5f, 0.5f}, {0.09f, 0.22f}, 0.03f);
  const float door = Box(p, {0, -0.56f}, {0.15f, 0.27f}, 0.06f);
  return Subtract(Union(Union(roof, body), chimney), door);
}

float IconStore(Vec2 p) {
  const float body = Box(p, {0, -0.22f}, {0.64f, 0.56f}, 0.14f);
  // Keeps the half of the ring above y = 0.34, which is also the body's top edge, so the handle
  // starts right on it.
  const float handle = Intersect(Ring(p, {0, 0.34f}, 0.3f, 0.075f), -(p.y - 0.34f));
  const float slot = Box(p, {0, -0.2f}, {0.26f, 0.05f}, 0.05f);
  return Subtract(Union(body, handle), slot);
}

float Speaker(Vec2 p) {
  const float box = Box(p, {-0.52f, 0}, {0.17f, 0.24f}, 0.05f);
  const Vec2 cone[] = {{-0.44f, -0.24f}, {0.02f, -0.64f}, {0.02f, 0.64f}, {-0.44f, 0.24f}};
  // Subtracting 0.03 grows the cone and rounds its corners outwards. Unlike RoundedPolygon there
  // is no shrinking first, so the cone ends 0.03 beyond the listed points.
  return Union(box, Polygon(p, cone, 4) - 0.03f);
}

float Wedge(Vec2 p, Vec2 apex, float halfAngle) {
  // Distance-like value to a wedge opening to the right of `apex`.
  const Vec2 q = p - apex;
  const float s = std::sin(halfAngle), c = std::cos(halfAngle);
  // Negative where the angle from the x axis is smaller than halfAngle. With 0.8 radians, an
  // offset of (1, 0.5) gives about 0.35 - 0.72 = -0.37, inside; (-1, 0) gives 0.72, outside.
  return std::abs(q.y) * c - q.x * s;
}

float IconVolume(Vec2 p) {
  const float waves = Union(Ring(p, {0.02f, 0}, 0.36f, 0.075f), Ring(p, {0.02f, 0}, 0.64f, 0.075f));
  // The wedge's apex is the centre of both rings, so the arcs are cut along their radii. Moving
  // one without the other would slant the ends.
  return Union(Speaker(p), Intersect(waves, Wedge(p, {0.02f, 0}, 0.8f)));
}

float IconVolumeOff(Vec2 p) {
  const float cross = Union(Segment(p, {0.3f, -0.26f}, {0.8f, 0.26f}, 0.09f), Segment(p, {0.3f, 0.26f}, {0.8f, -0.26f}, 0.09f));
  // Adding 0.1 to the sample point moves the speaker 0.1 to the left, which makes room for the
  // cross.
  return Union(Speaker(p + Vec2{0.1f, 0}), cross);
}

float IconVideo(Vec2 p) {
  const float body = Box(p, {-0.16f, 0}, {0.5f, 0.4f}, 0.12f);
  const float lens = RoundedPolygon(p, {{0.3f, 0.f}, {0.86f, -0.36f}, {0.86f, 0.36f}}, 0.06f);
  const float play = RoundedPolygon(p, {{-0.3f, -0.2f}, {0.0f, 0.f}, {-0.3f, 0.2f}}, 0.03f);
  return Subtract(Union(body, lens), play);
}

float IconPlus(Vec2 p) { return Union(Segment(p, {-0.6f, 0}, {0.6f, 0}, 0.14f), Segment(p, {0, -0.6f}, {0, 0.6f}, 0.14f)); }

float IconRestart(Vec2 p) {
  // Cuts the upper right quarter out of the ring. The arrowhead below is centred on y = 0.54, the
  // ring's radius, so it sits on the cut end at the top and points clockwise into the gap.
  const float arc = Subtract(Ring(p, {0, 0}, 0.54f, 0.12f), Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}));
  const float head = RoundedPolygon(p, {{-0.02f, 0.26f}, {0.4f, 0.54f}, {-0.02f, 0.82f}}, 0.04f);
  return Union(arc, head);
}

float IconLeaderboard(Vec2 p) {
  // The three bars have different centres and heights but share a base line: -0.3 - 0.38, -0.08 -
  // 0.6 and -0.4 - 0.28 are each -0.68. Changing a height means moving its centre by the same
  // amount.
  return Union(Union(Box(p, {-0.5f, -0.3f}, {0.19f, 0.38f}, 0.05f), Box(p, {0, -0.08f}, {0.19f, 0.6f}, 0.05f)),
               Box(p, {0.5f, -0.4f}, {0.19f, 0.28f}, 0.05f));
}

float IconLock(Vec2 p) {
  const float body = Box(p, {0, -0.3f}, {0.56f, 0.44f}, 0.12f);
  const float shackle = Intersect(Ring(p, {0, 0.18f}, 0.33f, 0.1f), -(p.y - 0.18f));
  // The half ring ends at y 0.18 while the body's top is at 0.14; the legs run from 0.02 to 0.22
  // and bridge that gap.
  const float legs = Union(Box(p, {-0.33f, 0.12f}, {0.1f, 0.1f}), Box(p, {0.33f, 0.12f}, {0.1f, 0.1f}));
  const float hole = Union(Circle(p, {0, -0.24f}, 0.1f), Box(p, {0, -0.4f}, {0.04f, 0.12f}, 0.03f));
  return Subtract(Union(Union(body, shackle), legs), hole);
}

float IconCheck(Vec2 p) {
  // Both strokes share the point (-0.16, -0.42), so they join without a notch.
  return Union(Segment(p, {-0.58f, 0.02f}, {-0.16f, -0.42f}, 0.14f), Segment(p, {-0.16f, -0.42f}, {0.62f, 0.46f}, 0.14f));
}

// Ties an icon's name to its distance function, which is negative inside the shape.
struct IconEntry {
  std::string_view name;
  float (*sdf)(Vec2);
};
// The array size must match the number of rows. A larger size would compile and leave entries with
// an empty name and a null function, which IconNames would list and PaintIcon could call. The row
// order is the order IconNames reports.
const std::array<IconEntry, 13> kIcons = {{
    {"play", IconPlay},       {"pause", IconPause},
    {"close", IconClose},     {"home", IconHome},
    {"store", IconStore},     {"volume", IconVolume},
    {"volume_off", IconVolumeOff}, {"video", IconVideo},
    {"plus", IconPlus},       {"restart", IconRestart},
    {"leaderboard", IconLeaderboard}, {"lock", IconLock},
    {"check", IconCheck},
}};

}  // namespace

void PaintCircle(ArtCanvas& c) {
  c.ClearTo(kWhite);
  // Half a texel short of the canvas edge, which leaves room for the disc's soft border.
  const float r = 1.f - c.texel() * 0.5f;
  c.FillColor([r](Vec2 p) { return Circle(p, {0, 0}, r); }, kWhite);
}

void PaintRing(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.84f, 0.12f); }, kWhite);
}

void PaintGlow(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.Fill([](Vec2 p) { return Circle(p, {0, 0}, 1.f); },
         [](Vec2 p) {
           const float r = Length(p);
           // Alpha falls from 1 at the centre to 0 at radius 1, faster than a straight line: at
           // 0.5 it is about 0.33. The clamp matters for points just outside the disc, where pow
           // would get a negative base and return NaN.
           return Rgba{1, 1, 1, std::pow(std::clamp(1 - r, 0.f, 1.f), 1.6f)};
         });
}

void PaintSpark(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.Fill([](Vec2 p) { return Star(p, {0, 0}, 0.98f, 0.18f, 4); }, [](Vec2 p) {
    // Full alpha up to a distance of 0.2 from the centre, then a linear fade to 0.22 at the tips,
    // 0.98 out.
    return Rgba{1, 1, 1, std::clamp(1.2f - Length(p), 0.f, 1.f)};
  });
}

void PaintPickupBall(ArtCanvas& c) {
  c.ClearTo(kWhite);
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.85f, 0.1f); }, kWhite);
  c.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.42f); },
         [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.78f, 0.78f, 0.82f, 1}, Smooth(-0.5f, 0.5f, -p.y + p.x * 0.4f)); });
  c.Fill([](Vec2 p) { return Circle(p, {-0.14f, 0.15f}, 0.1f); }, [](Vec2) { return Rgba{1, 1, 1, 1}; });
}

void PaintBrick(ArtCanvas& c, Image::Shape shape) {
  const float e = 0.97f, r = 0.17f;
  std::vector<Vec2> tri;
  const Vec2 bl{-e, -e}, br{e, -e}, tr{e, e}, tl{-e, e};
  // Each triangle has its right angle at the corner it is named after and lists its points
  // counter-clockwise with y up, as RoundedPolygon needs. Other shapes leave tri empty, which
  // selects the square tile below.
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

const std::vector<std::string_view>& IconNames() {
  // Built on the first call and kept, so the returned reference stays valid. The views point at
  // string literals and need no storage of their own.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const IconEntry& e : kIcons) v.push_back(e.name);
    return v;
  }();
  return names;
}

// An unknown name returns false before the canvas is touched. For a known one, the shadow samples
// the shape 0.05 higher, which draws it 0.05 lower, and grows it by 0.02 so that it shows round
// the icon painted over it.
bool PaintIcon(ArtCanvas& c, std::string_view name) {
  for (const IconEntry& e : kIcons) {
    if (e.name != name) continue;
    c.ClearTo(kWhite);
    // A faint shadow under the glyph lifts it off a button of the same hue.
    c.Fill([&e](Vec2 p) { return e.sdf(p - Vec2{0.0f, -0.05f}) - 0.02f; }, [](Vec2) { return Rgba{0, 0, 0, 0.22f}; });
    c.FillColor(e.sdf, kWhite);
    return true;
  }
  return false;
}

void PaintCrown(ArtCanvas& c) {
  c.ClearTo(kWhite);
  const std::vector<Vec2> outline = {{-0.8f, -0.62f}, {0.8f, -0.62f}, {0.88f, 0.32f}, {0.42f, -0.02f},
                                     {0.f, 0.56f},    {-0.42f, -0.02f}, {-0.88f, 0.32f}};
  // The spiked outline grown by 0.04, joined with a ball near each of the three tips. The border
  // and the face both use it, so they stay in step when the shape changes.
  auto body = [&outline](Vec2 p) {
    float d = Polygon(p, outline.data(), static_cast<int>(outline.size())) - 0.04f;
    d = Union(d, Circle(p, {-0.88f, 0.4f}, 0.12f));
    d = Union(d, Circle(p, {0.88f, 0.4f}, 0.12f));
    d = Union(d, Circle(p, {0.f, 0.66f}, 0.13f));
    return d;
  };
  // Outline, face, band and jewels in greys: the widget colour turns it gold, silver or the theme.
  c.FillColor([&](Vec2 p) { return body(p) - 0.06f; }, Rgba{0.55f, 0.5f, 0.45f, 1});
  // Painted over the same shape grown by 0.06, so a border of that width remains visible.
  c.Fill(body, [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.8f, 0.78f, 0.74f, 1}, Smooth(0.7f, -0.7f, p.y)); });
  c.FillColor([](Vec2 p) { return Box(p, {0, -0.5f}, {0.8f, 0.12f}, 0.02f); }, Rgba{0.78f, 0.75f, 0.7f, 1});
  // The jewels sit at y -0.5, the middle line of the band, and must be painted after it.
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
  const float r = 1.f - c.texel() * 0.5f;
  // Layers go from back to front: the darker disc shows as a rim outside the 0.8 face, and the
  // thin ring and the star lie on that face.
  c.Fill([r](Vec2 p) { return Circle(p, {0, 0}, r); },
         [](Vec2 p) { return Mix(Rgba{0.86f, 0.84f, 0.8f, 1}, Rgba{0.62f, 0.58f, 0.52f, 1}, Smooth(-0.8f, 0.8f, -p.y + p.x * 0.3f)); });
  c.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.8f); },
         [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.86f, 0.84f, 0.8f, 1}, Smooth(-0.8f, 0.8f, -p.y + p.x * 0.2f)); });
  c.FillColor([](Vec2 p) { return Ring(p, {0, 0}, 0.66f, 0.025f); }, Rgba{0.72f, 0.68f, 0.62f, 0.9f});
  // A darker star shifted right and down; the light star painted next covers it except for a
  // sliver that reads as its shadow.
  c.FillColor([](Vec2 p) { return Star(p, {0.03f, -0.04f}, 0.46f, 0.46f, 5); }, Rgba{0.6f, 0.56f, 0.5f, 0.9f});
  c.Fill([](Vec2 p) { return Star(p, {0, 0}, 0.46f, 0.46f, 5); },
         [](Vec2 p) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.9f, 0.88f, 0.84f, 1}, Smooth(0.5f, -0.5f, p.y)); });
  // The second term is negative where y > 0.6x + 0.3, so the shine stays on the upper left of the
  // rim: (-0.9, 0) gives -0.24 and is kept, (0.9, 0) gives 0.84 and is cut.
  c.Fill([](Vec2 p) { return Intersect(Ring(p, {0, 0}, 0.9f, 0.05f), 0.3f - (p.y - 0.6f * p.x)); },
         [](Vec2) { return Rgba{1, 1, 1, 0.7f}; });
}

void PaintChest(ArtCanvas& c) {
  auto body = [](Vec2 p) { return Box(p, {0, -0.36f}, {0.84f, 0.44f}, 0.08f); };
  auto lid = [](Vec2 p) { return Box(p, {0, 0.26f}, {0.84f, 0.26f}, 0.22f); };
  // The extra strip from y 0 to 0.24 fills the notches that the lid's round lower corners would
  // leave in the outline at the joint.
  auto whole = [&](Vec2 p) { return Union(body(p), Box(p, {0, 0.12f}, {0.84f, 0.12f}, 0.02f)) ; };
  const Rgba outline = Hex(0x3B1F0E);
  c.FillColor([&](Vec2 p) { return Union(whole(p), lid(p)) - 0.06f; }, outline);
  // Wooden body with planks.
  c.Fill(body, [](Vec2 p) {
    Rgba w = Mix(Hex(0xA9622F), Hex(0x7A4220), Smooth(0.1f, -0.8f, p.y));
    // Distance from the middle of a plank 0.3 high: 0 in the middle, 0.15 at a seam. At y = -0.35,
    // 1.65 mod 0.3 is 0.15, which gives 0. Adding 2 keeps the argument positive over the canvas,
    // because fmod keeps the sign of its input and the pattern would break at y = 0.
    const float plank = std::abs(std::fmod(p.y + 2.f, 0.3f) - 0.15f);
    return Mix(Scale(w, 0.72f), w, Smooth(0.0f, 0.035f, 0.15f - plank));
  });
  c.Fill(lid, [](Vec2 p) { return Mix(Hex(0xD08140), Hex(0x9C5528), Smooth(0.5f, 0.0f, p.y)); });
  // Adding 0.06 shrinks the lid, so the highlight keeps that distance from its edge; the second
  // term keeps the part above y = 0.38.
  c.Fill([&](Vec2 p) { return Intersect(lid(p) + 0.06f, -(p.y - 0.38f)); }, [](Vec2) { return Rgba{1, 0.9f, 0.75f, 0.18f}; });
  // Gold bands and the rim between lid and body.
  const auto gold = [](Vec2 p) { return Mix(Hex(0xFFE07A), Hex(0xC88A12), Smooth(0.6f, -0.6f, p.y)); };
  // The dark box reaches 0.08 up and down and the gold one 0.05, which leaves a dark line of 0.03
  // on both sides of the rim.
  c.FillColor([](Vec2 p) { return Box(p, {0, 0.0f}, {0.86f, 0.06f}, 0.02f) - 0.02f; }, outline);
  c.Fill([](Vec2 p) { return Box(p, {0, 0.0f}, {0.86f, 0.05f}, 0.02f); }, gold);
  for (float x : {-0.56f, 0.56f}) {
    // The tall box is cut to the lid and body, so the bands follow the rounded silhouette. Coming
    // after the rim, they cross over it.
    c.Fill([x, &lid, &body](Vec2 p) { return Intersect(Box(p, {x, 0}, {0.09f, 1.f}), Union(lid(p), body(p)) + 0.0f); }, gold);
  }
  // Lock plate with a keyhole.
  c.FillColor([](Vec2 p) { return Box(p, {0, -0.08f}, {0.17f, 0.21f}, 0.05f) - 0.03f; }, outline);
  c.Fill([](Vec2 p) { return Box(p, {0, -0.08f}, {0.17f, 0.21f}, 0.05f); }, gold);
  // The slot's top at -0.07 lies above the circle's bottom at -0.09, so the two join into one
  // keyhole.
  c.FillColor([](Vec2 p) { return Union(Circle(p, {0, -0.04f}, 0.05f), Box(p, {0, -0.14f}, {0.022f, 0.07f}, 0.02f)); },
              Hex(0x3B1F0E));
  c.Fill([](Vec2 p) { return Segment(p, {-0.7f, 0.34f}, {-0.3f, 0.44f}, 0.03f); }, [](Vec2) { return Rgba{1, 1, 1, 0.35f}; });
}

}  // namespace engine::art
