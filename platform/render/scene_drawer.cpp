/*
 * Flattens a scene into pixel-space triangles. Build runs BuildOnce, which clears the list and
 * counters, sets the cull rectangle, lays down the background and starts Visit at each root. Visit
 * carries a transform and a group alpha down the tree and hands components to AppendImage,
 * AppendText or AppendLine. Images end up as quads through LocalRect or as clipped triangles, with
 * partial fill handled as a vertical cut in local space. Those append methods share the cull
 * rectangle and counters, so a direct call works with whatever the last SetCullRect or frame left
 * there.
 */
#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/atlas_build.h"
#include "platform/render/render_tuning.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/tessellate.h"

namespace engine {

namespace {

// The part of a convex polygon left of x = cut (texture coordinates follow the edges).
int ClipLeftOf(const PolyPoint* in, int n, float cut, PolyPoint* out) {
  // Walks the edges, keeping inside corners and adding a point where an edge crosses the cut. For
  // (0,0), (10,0), (10,10) and cut 5 it emits (0,0), (5,0) and (5,5). The division is sound
  // because a crossing edge has two different x values. A convex polygon gains at most one corner,
  // so `out` needs room for n + 1.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const PolyPoint& a = in[i];
    const PolyPoint& b = in[(i + 1) % n];
    const bool ain = a.pos.x <= cut, bin = b.pos.x <= cut;
    if (ain) out[m++] = a;
    if (ain != bin) {
      const float t = (cut - a.pos.x) / (b.pos.x - a.pos.x);
      out[m++] = {a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  return m;
}

}  // namespace

void SceneDrawer::Build(Scene& scene, const ViewMapping& view, DrawList& out) {
  // Drops a reset noted before this frame, so the check after the layout answers for this layout
  // alone.
  if (glyphs_) glyphs_->TakeResetFlag();
  BuildOnce(scene, view, out);
  // Glyphs laid out before the glyph area was emptied point at stale texels: lay out again.
  if (glyphs_ && glyphs_->TakeResetFlag()) BuildOnce(scene, view, out);
}

// May run twice for one frame, so it starts the list and the counters from nothing; otherwise the
// second pass would double both.
void SceneDrawer::BuildOnce(Scene& scene, const ViewMapping& view, DrawList& out) {
  out.Clear();
  stats_ = {};
  const Letterbox& lb = view.letterbox();
  const Vec2 viewMin{lb.viewX, lb.viewY}, viewMax{lb.viewX + lb.viewW, lb.viewY + lb.viewH};
  SetCullRect(viewMin, viewMax);

  // The main camera may belong to another scene; then one from this scene is looked up. With no
  // camera at all the view centres on the world origin over opaque black.
  const Camera* cam = Camera::main();
  if (!cam || &cam->scene() != &scene) cam = scene.FindObjectOfType<Camera>(false);
  const Vec2 camPos = cam ? cam->gameObject().position().xy() + cam->drawOffset : Vec2{};
  AppendPixelRect(viewMin, viewMax, cam ? cam->background : Color32{0, 0, 0, 255}, out);

  const Affine2 worldToPixels = view.WorldToPixels(camPos);
  // The mapping goes in twice: once as the roots' parent transform, which grows with each level,
  // and once unchanged for line renderers, whose points are already in world space.
  for (const auto& root : scene.roots()) Visit(*root, worldToPixels, 1.f, worldToPixels, out);
  stats_.vertices = out.vertices().size();
  stats_.triangles = out.triangleCount();
}

void SceneDrawer::Visit(const Object& obj, const Affine2& parent, float parentAlpha, const Affine2& worldToPixels,
                        DrawList& out) {
  if (!obj.activeSelf()) return;
  // Group alpha multiplies down the tree: a parent at 0.5 with a child at 0.5 draws the child at
  // 0.25.
  const float alpha = parentAlpha * std::clamp(obj.alpha, 0.f, 1.f);
  if (alpha <= 0) return;  // nothing below a transparent object can show
  const Vec3 lp = obj.localPosition();
  // A point goes through the object's own transform first and the parent's second, so the order of
  // the product matters. The z of the position is not used; what covers what follows from visiting
  // order.
  const Affine2 m = parent * Affine2::FromTrs({lp.x, lp.y}, obj.localRotation(), obj.localScale());
  for (const auto& c : obj.components()) {
    const Component* comp = c.get();
    // Skips this component only; the object's other components and its children are still drawn.
    if (comp->destroyed() || !comp->enabled()) continue;
    switch (KindOf(*comp)) {
      case Kind::Image: AppendImage(static_cast<const Image&>(*comp), m, alpha, out); break;
      case Kind::Text: AppendText(static_cast<const Text&>(*comp), m, alpha, out); break;
      case Kind::Line: AppendLine(static_cast<const LineRenderer&>(*comp), worldToPixels, alpha, out); break;
      case Kind::Other: break;
    }
  }
  for (const auto& child : obj.children()) Visit(*child, m, alpha, worldToPixels, out);
}

// Looks the dynamic type up in a short list and falls back to casts on a miss. A class derived
// from Image gets its own entry, also marked Image, so the static_cast in Visit holds for it.
SceneDrawer::Kind SceneDrawer::KindOf(const Component& c) {
  const std::type_info* t = &typeid(c);
  for (const auto& [type, kind] : kinds_)
    if (type == t) return kind;
  Kind k = Kind::Other;
  if (dynamic_cast<const Image*>(&c)) k = Kind::Image;
  else if (dynamic_cast<const Text*>(&c)) k = Kind::Text;
  else if (dynamic_cast<const LineRenderer*>(&c)) k = Kind::Line;
  kinds_.emplace_back(t, k);
  return k;
}

// True only when all points lie strictly beyond the same side. A turned shape near a corner of the
// view may be kept though it is out of sight, which costs a quad but never loses a visible one.
bool SceneDrawer::Culled(const Vec2* p, int n) const {
  bool left = true, right = true, above = true, below = true;
  for (int i = 0; i < n; ++i) {
    left = left && p[i].x < cullMin_.x;
    right = right && p[i].x > cullMax_.x;
    above = above && p[i].y < cullMin_.y;
    below = below && p[i].y > cullMax_.y;
  }
  return left || right || above || below;
}

const Sprite* SceneDrawer::Builtin(const char* name) const {
  const Sprite* s = atlas_.FindSprite(name);
  ENGINE_CHECK(s != nullptr, "the atlas was not built before drawing");
  return s;
}

const Sprite* SceneDrawer::FindSprite(const std::string& name) {
  if (const Sprite* s = atlas_.FindSprite(name)) return s;
  // insert reports true only for a name not seen before, so a missing sprite is logged once per
  // drawer and not on each frame.
  if (warned_.insert(name).second) Log::Error("Render: no sprite named \"" + name + "\", drawing the plain shape");
  return nullptr;
}

// ---- images ---------------------------------------------------------------------------------------

bool SceneDrawer::AppendImage(const Image& img, const Affine2& m, float alpha, DrawList& out) {
  const Color32 color = WithAlpha(img.color, alpha * img.color.a / 255.f);
  if (color.a == 0) return false;
  const Rect r = img.LocalRect();
  if (r.width() <= 0 || r.height() <= 0) return false;
  const float fill = std::clamp(img.fillAmount, 0.f, 1.f);
  if (fill <= 0) return false;
  // The determinant is the pixel area of one local unit square, so the product is the image's area
  // on screen. It catches a zero scale on either axis, whatever the rotation.
  if (std::abs(m.a * m.d - m.b * m.c) * r.width() * r.height() < 1e-4f) return false;  // squashed flat
  const Vec2 corners[4] = {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max), m.Apply({r.min.x, r.max.y})};
  if (Culled(corners, 4)) {
    ++stats_.culled;
    return false;
  }
  // A rectangle from -50 to 50 with fill 0.25 is cut at -50 + 0.25 * 100 = -25. A full fill takes
  // r.max.x itself, with no rounding, because Triangles compares against it to skip clipping.
  const float cut = fill >= 1 ? r.max.x : r.min.x + fill * r.width();

  // A sprite that is found wins over the shape; an empty or unknown name falls through to the
  // shape.
  const Sprite* sprite = img.sprite.empty() ? nullptr : FindSprite(img.sprite);
  if (sprite) {
    SpriteQuad(m, *sprite, r, cut, color, out);
  } else {
    switch (img.shape) {
      case Image::Shape::Circle:
        if (const Sprite* circle = Builtin(kSpriteCircle)) SpriteQuad(m, *circle, r, cut, color, out);
        break;
      case Image::Shape::RoundedRect: RoundedRect(m, r, img.cornerRadius, cut, color, out); break;
      case Image::Shape::Rect: {
        const Vec2 w = atlas_.whiteUv();
        LocalRect(m, r.min.x, r.min.y, r.max.x, r.max.y, w, w, cut, color, out);
        break;
      }
      default: Triangles(m, img.shape, r, cut, color, out); break;
    }
  }
  ++stats_.images;
  return true;
}

void SceneDrawer::LocalRect(const Affine2& m, float x0, float y0, float x1, float y1, Vec2 uvTL, Vec2 uvBR, float cut,
                            Color32 color, DrawList& out) {
  // Empty and inverted rectangles vanish here, which RoundedRect relies on: when the radius is
  // half the width, its middle column has no width.
  if (x0 >= cut || x1 <= x0 || y1 <= y0) return;
  if (x1 > cut) {
    // Shortens the texture range in step with the rectangle, so a partial fill reveals the picture
    // instead of squeezing it. With x from 0 to 10, cut 4 and u from 0.2 to 0.6, the new right
    // edge is 0.2 + 0.4 * 4 / 10 = 0.36. This has to come before x1 changes.
    uvBR.x = uvTL.x + (uvBR.x - uvTL.x) * (cut - x0) / (x1 - x0);
    x1 = cut;
  }
  // Corners run top left, top right, bottom right, bottom left. Local y points up while atlas rows
  // run down, so y1 pairs with uvTL.
  const Vec2 pos[4] = {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};
  const Vec2 uv[4] = {uvTL, {uvBR.x, uvTL.y}, uvBR, {uvTL.x, uvBR.y}};
  out.AddQuad(pos, uv, color);
}

void SceneDrawer::SpriteQuad(const Affine2& m, const Sprite& sprite, Rect r, float cut, Color32 color, DrawList& out) {
  // The longer side on screen, in pixels, decides which level of the sprite is sampled.
  const float px = std::max(r.width() * m.ScaleX(), r.height() * m.ScaleY());
  const AtlasRect& l = sprite.LevelFor(px);
  const Vec2 uvTL = atlas_.Uv(static_cast<float>(l.x), static_cast<float>(l.y));
  const Vec2 uvBR = atlas_.Uv(static_cast<float>(l.x + l.w), static_cast<float>(l.y + l.h));
  LocalRect(m, r.min.x, r.min.y, r.max.x, r.max.y, uvTL, uvBR, cut, color, out);
}

void SceneDrawer::RoundedRect(const Affine2& m, Rect r, float radius, float cut, Color32 color, DrawList& out) {
  // At most half the shorter side, so that opposite corners cannot overlap.
  const float rad = std::clamp(radius, 0.f, std::min(r.width(), r.height()) * 0.5f);
  float radPx = rad * std::min(m.ScaleX(), m.ScaleY());
  const Vec2 w = atlas_.whiteUv();
  if (radPx < 0.5f) {
    LocalRect(m, r.min.x, r.min.y, r.max.x, r.max.y, w, w, cut, color, out);
    return;
  }
  // The straight bands are hard-edged (a pixel is in by its centre) while the corners are
  // filtered from the circle picture. With an edge between pixel rows the two disagree on the
  // last row, and the rasteriser's tie rule hands a row on a pixel centre to the band but a
  // near-clear texel to the corner: a 1-px step. Unrotated, every edge goes to whole pixels.
  float radX = rad, radY = rad;
  if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
    const float ax = std::abs(m.a), ay = std::abs(m.d);
    // Maps an edge to pixels, rounds it and maps it back. With m.a = 2, tx = 0.5 and x = 3 the
    // edge sits at 6.5, rounds to 7 and returns as 3.25.
    auto snapX = [&](float x) { return (std::round(m.a * x + m.tx) - m.tx) / m.a; };
    auto snapY = [&](float y) { return (std::round(m.d * y + m.ty) - m.ty) / m.d; };
    r = {{snapX(r.min.x), snapY(r.min.y)}, {snapX(r.max.x), snapY(r.max.y)}};
    if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
    if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
    const float wPx = std::round(r.width() * ax), hPx = std::round(r.height() * ay);
    // The cap keeps two corners within the snapped size. At scale 1, a tall rectangle 5 pixels
    // wide with radius 2.5 rounds to 3 but is held to 2, leaving a one-pixel column between the
    // corners.
    const float radSnapped = std::min({std::round(rad * std::min(ax, ay)), std::floor(wPx / 2), std::floor(hPx / 2)});
    if (radSnapped < 1) {
      LocalRect(m, r.min.x, r.min.y, r.max.x, r.max.y, w, w, cut, color, out);
      return;
    }
    // Separate local radii keep corners round on screen under uneven scale: 8 pixels at scales 1
    // and 2 are 8 units across and 4 units high.
    radX = radSnapped / ax;
    radY = radSnapped / ay;
    radPx = radSnapped;
  }
  // Corners are the quarters of the circle level that matches the corner's size on screen; the
  // rest is three plain bands.
  const Sprite* circle = Builtin(kSpriteCircle);
  if (!circle) return;
  // The picture is a whole circle, so the level is chosen by the diameter.
  const AtlasRect& l = circle->LevelFor(2 * radPx);
  const float u0 = atlas_.Uv(static_cast<float>(l.x), 0).x, u1 = atlas_.Uv(static_cast<float>(l.x + l.w), 0).x;
  const float v0 = atlas_.Uv(0, static_cast<float>(l.y)).y, v1 = atlas_.Uv(0, static_cast<float>(l.y + l.h)).y;
  const float um = (u0 + u1) * 0.5f, vm = (v0 + v1) * 0.5f;
  const float xl = r.min.x + radX, xr = r.max.x - radX, yb = r.min.y + radY, yt = r.max.y - radY;
  LocalRect(m, r.min.x, yt, xl, r.max.y, {u0, v0}, {um, vm}, cut, color, out);  // top left
  LocalRect(m, xr, yt, r.max.x, r.max.y, {um, v0}, {u1, vm}, cut, color, out);  // top right
  LocalRect(m, r.min.x, r.min.y, xl, yb, {u0, vm}, {um, v1}, cut, color, out);  // bottom left
  LocalRect(m, xr, r.min.y, r.max.x, yb, {um, vm}, {u1, v1}, cut, color, out);  // bottom right
  // The column takes the full height and the side bands only what lies between the corners.
  // Nothing overlaps, so a translucent colour is not blended twice.
  LocalRect(m, xl, r.min.y, xr, r.max.y, w, w, cut, color, out);                // middle column
  LocalRect(m, r.min.x, yb, xl, yt, w, w, cut, color, out);                     // left band
  LocalRect(m, xr, yb, r.max.x, yt, w, w, cut, color, out);                     // right band
}

void SceneDrawer::Triangles(const Affine2& m, Image::Shape shape, Rect r, float cut, Color32 color, DrawList& out) {
  const std::vector<Vec2> local = ShapeTriangles(shape, r);
  const Vec2 w = atlas_.whiteUv();
  for (std::size_t i = 0; i + 2 < local.size(); i += 3) {
    if (cut >= r.max.x) {
      const Vec2 pos[3] = {m.Apply(local[i]), m.Apply(local[i + 1]), m.Apply(local[i + 2])};
      const Vec2 uv[3] = {w, w, w};
      out.AddTriangle(pos, uv, color);
      continue;
    }
    const PolyPoint tri[3] = {{local[i], w}, {local[i + 1], w}, {local[i + 2], w}};
    PolyPoint clipped[6];
    // Clipping happens in local space, before the mapping, so the cut turns with the image. A
    // triangle yields at most four corners, and none when it lies wholly right of the cut.
    const int n = ClipLeftOf(tri, 3, cut, clipped);
    for (int k = 0; k < n; ++k) clipped[k].pos = m.Apply(clipped[k].pos);
    out.AddConvex(clipped, n, color);
  }
}

// ---- lines ---------------------------------------------------------------------------------------

bool SceneDrawer::AppendLine(const LineRenderer& line, const Affine2& w2p, float alpha, DrawList& out) {
  const Vec2 p0 = w2p.Apply(line.GetPosition(0).xy()), p1 = w2p.Apply(line.GetPosition(1).xy());
  const float s = w2p.ScaleX();
  const Color32 c0 = WithAlpha(line.startColor, alpha * line.startColor.a / 255.f);
  const Color32 c1 = WithAlpha(line.endColor, alpha * line.endColor.a / 255.f);
  if (c0.a == 0 && c1.a == 0) return false;
  // AppendPixelLine returns nothing, so growth of the index list is what tells whether the line
  // was drawn.
  const std::size_t before = out.indices().size();
  AppendPixelLine(p0, p1, line.startWidth * s, line.endWidth * s, c0, c1, out);
  if (out.indices().size() == before) return false;
  ++stats_.lines;
  return true;
}

void SceneDrawer::AppendPixelLine(Vec2 p0, Vec2 p1, float w0, float w1, Color32 c0, Color32 c1, DrawList& out) {
  const Vec2 d = p1 - p0;
  const float len = d.Length();
  // Also guards the division by len just below.
  if (len < 1e-3f || (w0 <= 0 && w1 <= 0)) return;
  const Vec2 n{-d.y / len, d.x / len};
  // Lines thinner than a pixel fade instead of thinning further.
  auto thin = [](Color32 c, float w) {
    // Alpha 200 at a width of 0.25 pixels becomes 50.
    if (w < 1.f) c.a = static_cast<std::uint8_t>(std::lround(c.a * std::max(w, 0.f)));
    return c;
  };
  c0 = thin(c0, w0);
  c1 = thin(c1, w1);
  // The ramp on each side is one pixel wide, centred on the true edge: width 4 gives 1.5 inside
  // and 2.5 outside around 2. At a pixel or less the inside is 0, the two ramps meet on the centre
  // line and no solid core is needed.
  const float in0 = std::max(w0 * 0.5f - 0.5f, 0.f), in1 = std::max(w1 * 0.5f - 0.5f, 0.f);
  const float out0 = std::max(w0, 1.f) * 0.5f + 0.5f, out1 = std::max(w1, 1.f) * 0.5f + 0.5f;
  const Color32 cols[4] = {c0, c1, c1, c0};
  const Vec2 w = atlas_.whiteUv();
  if (in0 > 0 || in1 > 0) {
    const Vec2 pos[4] = {p0 + n * in0, p1 + n * in1, p1 - n * in1, p0 - n * in0};
    const Vec2 uv[4] = {w, w, w, w};
    out.AddQuad(pos, uv, cols);
  }
  // Soft edges: the line texture ramps from clear at the outside to opaque at the inside.
  const Sprite* profile = Builtin(kSpriteLine);
  if (!profile) return;
  const AtlasRect& l = profile->levels.front();
  // u stays at the middle of the picture, so the texture varies only across the line, never along
  // it.
  const float u = atlas_.Uv(l.x + l.w * 0.5f, 0).x;
  const float vEdge = atlas_.Uv(0, static_cast<float>(l.y)).y;
  const float vFull = atlas_.Uv(0, static_cast<float>(l.y + render_tuning::kLineRampTexels)).y;
  for (float side : {1.f, -1.f}) {
    const Vec2 pos[4] = {p0 + n * (out0 * side), p1 + n * (out1 * side), p1 + n * (in1 * side), p0 + n * (in0 * side)};
    const Vec2 uv[4] = {{u, vEdge}, {u, vEdge}, {u, vFull}, {u, vFull}};
    out.AddQuad(pos, uv, cols);
  }
}

void SceneDrawer::AppendPixelRect(Vec2 min, Vec2 max, Color32 color, DrawList& out) {
  const Vec2 w = atlas_.whiteUv();
  // Window pixels have y down, so `min` is the top left corner. No cull test is made here.
  const Vec2 pos[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 uv[4] = {w, w, w, w};
  out.AddQuad(pos, uv, color);
}

}  // namespace engine
