// Interface icons: white glyphs on transparent, so the button colour tints them.
#include "game/art/icon_art.h"

#include <array>

#include "game/art/rounded_polygon.h"
#include "game/art/sprite_names.h"

namespace game_art {

using namespace engine::art;
using engine::Vec2;

namespace {

const Rgba kWhite{1, 1, 1, 1};

// Glyphs as signed distances in unit space.
float IconPlay(Vec2 p) { return RoundedPolygon(p, {{-0.42f, -0.64f}, {0.7f, 0.f}, {-0.42f, 0.64f}}, 0.12f); }

float IconPause(Vec2 p) { return Union(Box(p, {-0.3f, 0}, {0.16f, 0.62f}, 0.08f), Box(p, {0.3f, 0}, {0.16f, 0.62f}, 0.08f)); }

float IconClose(Vec2 p) {
  return Union(Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.13f), Segment(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.13f));
}

// The door is cut last, out of the joined house. It reaches y = -0.83, just past the wall's foot
// at -0.82, so the doorway is open at the bottom.
float IconHome(Vec2 p) {
  const float roof = RoundedPolygon(p, {{-0.88f, 0.02f}, {0.88f, 0.02f}, {0.f, 0.82f}}, 0.08f);
  const float body = Box(p, {0, -0.38f}, {0.58f, 0.44f}, 0.07f);
  const float chimney = Box(p, {0.5f, 0.5f}, {0.09f, 0.22f}, 0.03f);
  const float door = Box(p, {0, -0.56f}, {0.15f, 0.27f}, 0.06f);
  return Subtract(Union(Union(roof, body), chimney), door);
}

// Intersecting with -(p.y - 0.34) keeps the ring's upper half. The body's top is -0.22 + 0.56 =
// 0.34, so the handle's ends land on it.
float IconStore(Vec2 p) {
  const float body = Box(p, {0, -0.22f}, {0.64f, 0.56f}, 0.14f);
  const float handle = Intersect(Ring(p, {0, 0.34f}, 0.3f, 0.075f), -(p.y - 0.34f));
  const float slot = Box(p, {0, -0.2f}, {0.26f, 0.05f}, 0.05f);
  return Subtract(Union(body, handle), slot);
}

float Speaker(Vec2 p) {
  const float box = Box(p, {-0.52f, 0}, {0.17f, 0.24f}, 0.05f);
  const Vec2 cone[] = {{-0.44f, -0.24f}, {0.02f, -0.64f}, {0.02f, 0.64f}, {-0.44f, 0.24f}};
  // Subtracting 0.03 grows the cone outwards and rounds its corners, whereas RoundedPolygon keeps
  // the given outline.
  return Union(box, Polygon(p, cone, 4) - 0.03f);
}

float Wedge(Vec2 p, Vec2 apex, float halfAngle) {
  // Distance-like value to a wedge opening to the right of `apex`.
  const Vec2 q = p - apex;
  const float s = std::sin(halfAngle), c = std::cos(halfAngle);
  // Negative inside the wedge and zero on its sides, where |q.y| / q.x equals tan(halfAngle).
  // Behind the apex the value is smaller than the true distance, but its sign stays right, which
  // is what clipping needs.
  return std::abs(q.y) * c - q.x * s;
}

// The wedge's apex is the rings' centre, so both arcs are cut along radii, 0.8 rad (about 46
// degrees) above and below the axis.
float IconVolume(Vec2 p) {
  const float waves = Union(Ring(p, {0.02f, 0}, 0.36f, 0.075f), Ring(p, {0.02f, 0}, 0.64f, 0.075f));
  return Union(Speaker(p), Intersect(waves, Wedge(p, {0.02f, 0}, 0.8f)));
}

float IconVolumeOff(Vec2 p) {
  const float cross = Union(Segment(p, {0.3f, -0.26f}, {0.8f, 0.26f}, 0.09f), Segment(p, {0.3f, 0.26f}, {0.8f, -0.26f}, 0.09f));
  return Union(Speaker(p + Vec2{0.1f, 0}), cross);
}

// Two beamed eighth notes.
float IconMusic(Vec2 p) {
  // A stem starts at its head's centre height and ends inside the beam. The right head, stem and
  // beam end all sit 0.14 higher than the left ones, which slants the beam.
  const float heads = Union(Circle(p, {-0.36f, -0.46f}, 0.21f), Circle(p, {0.38f, -0.32f}, 0.21f));
  const float stems = Union(Box(p, {-0.18f, 0.06f}, {0.06f, 0.52f}), Box(p, {0.56f, 0.2f}, {0.06f, 0.52f}));
  const float beam = Segment(p, {-0.18f, 0.56f}, {0.56f, 0.7f}, 0.11f);
  return Union(Union(heads, stems), beam);
}

// Scaling p by 1.1 shrinks the notes to about 0.91 of their size. The gap, wider than the slash,
// must be cut before the slash is added, or it would remove the slash as well.
float IconMusicOff(Vec2 p) {
  const float slash = Segment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.08f);
  const float gap = Segment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.17f);
  return Union(Subtract(IconMusic(p * 1.1f), gap), slash);
}

float IconVideo(Vec2 p) {
  const float body = Box(p, {-0.16f, 0}, {0.5f, 0.4f}, 0.12f);
  const float lens = RoundedPolygon(p, {{0.3f, 0.f}, {0.86f, -0.36f}, {0.86f, 0.36f}}, 0.06f);
  const float play = RoundedPolygon(p, {{-0.3f, -0.2f}, {0.0f, 0.f}, {-0.3f, 0.2f}}, 0.03f);
  return Subtract(Union(body, lens), play);
}

float IconPlus(Vec2 p) { return Union(Segment(p, {-0.6f, 0}, {0.6f, 0}, 0.14f), Segment(p, {0, -0.6f}, {0, 0.6f}, 0.14f)); }

// The subtracted box covers x and y from 0 to 1, leaving three quarters of the ring. The head
// points right from the cut at the top, centred on the ring's radius of 0.54, so the arrow runs
// clockwise.
float IconRestart(Vec2 p) {
  const float arc = Subtract(Ring(p, {0, 0}, 0.54f, 0.12f), Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}));
  const float head = RoundedPolygon(p, {{-0.02f, 0.26f}, {0.4f, 0.54f}, {-0.02f, 0.82f}}, 0.04f);
  return Union(arc, head);
}

float IconLeaderboard(Vec2 p) {
  return Union(Union(Box(p, {-0.5f, -0.3f}, {0.19f, 0.38f}, 0.05f), Box(p, {0, -0.08f}, {0.19f, 0.6f}, 0.05f)),
               Box(p, {0.5f, -0.4f}, {0.19f, 0.28f}, 0.05f));
}

float IconLock(Vec2 p) {
  const float body = Box(p, {0, -0.3f}, {0.56f, 0.44f}, 0.12f);
  const float shackle = Intersect(Ring(p, {0, 0.18f}, 0.33f, 0.1f), -(p.y - 0.18f));
  // The half ring ends at y = 0.18 and the body's top is at 0.14; the legs cover 0.02 to 0.22 and
  // close that gap.
  const float legs = Union(Box(p, {-0.33f, 0.12f}, {0.1f, 0.1f}), Box(p, {0.33f, 0.12f}, {0.1f, 0.1f}));
  const float hole = Union(Circle(p, {0, -0.24f}, 0.1f), Box(p, {0, -0.4f}, {0.04f, 0.12f}, 0.03f));
  return Subtract(Union(Union(body, shackle), legs), hole);
}

float IconCheck(Vec2 p) {
  return Union(Segment(p, {-0.58f, 0.02f}, {-0.16f, -0.42f}, 0.14f), Segment(p, {-0.16f, -0.42f}, {0.62f, 0.46f}, 0.14f));
}

float IconChevron(Vec2 p) {
  return Union(Segment(p, {-0.24f, 0.58f}, {0.3f, 0}, 0.15f), Segment(p, {0.3f, 0}, {-0.24f, -0.58f}, 0.15f));
}

// The box flattens the underside: it spans the outer puffs' centres, x from -0.4 to 0.46, and its
// bottom at -0.42 is level with the left puff.
float IconCloud(Vec2 p) {
  const float puffs = Union(Union(Circle(p, {-0.4f, -0.12f}, 0.3f), Circle(p, {0.05f, 0.12f}, 0.42f)), Circle(p, {0.46f, -0.1f}, 0.3f));
  return Union(puffs, Box(p, {0.03f, -0.26f}, {0.43f, 0.16f}, 0.14f));
}

// The shape is a plain function pointer, so a glyph can carry no state. A new row in kIcons also
// needs the array's size raised; a size larger than the rows would leave entries with an empty
// name and a null function.
struct IconEntry {
  std::string_view name;
  float (*sdf)(Vec2);
};
// Every icon of the game: a new one is a new row.
const std::array<IconEntry, 17> kIcons = {{
    {sprites::kIconPlay, IconPlay},
    {sprites::kIconPause, IconPause},
    {sprites::kIconClose, IconClose},
    {sprites::kIconHome, IconHome},
    {sprites::kIconStore, IconStore},
    {sprites::kIconVolume, IconVolume},
    {sprites::kIconVolumeOff, IconVolumeOff},
    {sprites::kIconMusic, IconMusic},
    {sprites::kIconMusicOff, IconMusicOff},
    {sprites::kIconVideo, IconVideo},
    {sprites::kIconPlus, IconPlus},
    {sprites::kIconRestart, IconRestart},
    {sprites::kIconLeaderboard, IconLeaderboard},
    {sprites::kIconLock, IconLock},
    {sprites::kIconCheck, IconCheck},
    {sprites::kIconChevron, IconChevron},
    {sprites::kIconCloud, IconCloud},
}};

}  // namespace

const std::vector<std::string_view>& IconNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const IconEntry& e : kIcons) v.push_back(e.name);
    return v;
  }();
  return names;
}

// Searches the table in order; an unknown name returns before anything is drawn, so the canvas
// keeps its content.
bool PaintIcon(ArtCanvas& c, std::string_view name) {
  for (const IconEntry& e : kIcons) {
    if (e.name != name) continue;
    c.ClearTo(kWhite);
    // A faint shadow under the glyph lifts it off a button of the same hue.
    c.Fill([&e](Vec2 p) { return e.sdf(p - Vec2{0.0f, -0.05f}) - 0.02f; }, [](Vec2) { return Rgba{0, 0, 0, 0.22f}; });
    // Painted after the shadow, which is 0.05 lower and 0.02 larger, so just the shadow's fringe
    // shows.
    c.FillColor(e.sdf, kWhite);
    return true;
  }
  return false;
}

}  // namespace game_art
