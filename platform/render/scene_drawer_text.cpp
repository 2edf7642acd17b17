#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/render_tuning.h"
#include "platform/ui/text_fit.h"

// The text part of the scene drawer: glyph runs laid out in a widget's rectangle.
namespace engine {

bool SceneDrawer::AppendText(const Text& text, const Affine2& m, float alpha, DrawList& out) {
  if (!glyphs_ || text.text.empty() || text.fontSize <= 0) return false;
  const Color32 color = WithAlpha(text.color, alpha * text.color.a / 255.f);
  if (color.a == 0) return false;
  const float want = text.fontSize * m.ScaleY();
  if (want < 1.f) return false;
  const int px = std::clamp(static_cast<int>(std::lround(want)), render_tuning::kMinGlyphPixels, render_tuning::kMaxGlyphPixels);
  const int before = stats_.glyphs;
  const bool decorated = (text.shadowColor.a > 0 && alpha > 0) || (text.outlineWidth > 0 && text.outlineColor.a > 0);
  // A decorated text is laid out once into the scratch list, then copied: its outline and shadow
  // first, the glyphs over them.
  DrawList& target = decorated ? textScratch_ : out;
  if (decorated) textScratch_.Clear();
  if (text.fit != Text::Fit::None) {
    LayoutFitted(text, px, m, color, target);
  } else {
    LayoutText(text.text, px, text.bold, text.fontSize / static_cast<float>(px), m, text.LocalRect(), text.align, true, color,
               target);
  }
  if (stats_.glyphs == before) return false;
  if (decorated) {
    // Offsets go to whole pixels so the copies stay as crisp as the glyphs.
    auto pixels = [&m](Vec2 local) {
      const Vec2 v = m.ApplyLinear(local);
      return Vec2{std::round(v.x), std::round(v.y)};
    };
    if (text.outlineWidth > 0 && text.outlineColor.a > 0) {
      const Color32 oc = WithAlpha(text.outlineColor, alpha * text.outlineColor.a / 255.f);
      const float w = text.outlineWidth, k = w * 0.7071f;
      for (const Vec2 d : {Vec2{w, 0}, Vec2{-w, 0}, Vec2{0, w}, Vec2{0, -w}, Vec2{k, k}, Vec2{-k, k}, Vec2{k, -k}, Vec2{-k, -k}})
        CopyQuads(textScratch_, pixels(d), oc, out);
    }
    if (text.shadowColor.a > 0)
      CopyQuads(textScratch_, pixels(text.shadowOffset), WithAlpha(text.shadowColor, alpha * text.shadowColor.a / 255.f), out);
    CopyQuads(textScratch_, {0, 0}, std::nullopt, out);
  }
  ++stats_.texts;
  return true;
}

void SceneDrawer::CopyQuads(const DrawList& from, Vec2 offset, std::optional<Color32> color, DrawList& out) {
  const std::vector<RenderVertex>& v = from.vertices();
  for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
    Vec2 pos[4], uv[4];
    for (int k = 0; k < 4; ++k) {
      pos[k] = Vec2{v[i + k].x, v[i + k].y} + offset;
      uv[k] = {v[i + k].u, v[i + k].v};
    }
    out.AddQuad(pos, uv, color ? *color : Color32{v[i].r, v[i].g, v[i].b, v[i].a});
  }
}

void SceneDrawer::AppendLabel(const std::string& text, Vec2 topLeft, float pixels, Color32 color, bool bold, DrawList& out) {
  if (!glyphs_) return;
  const int px =
      std::clamp(static_cast<int>(std::lround(pixels)), render_tuning::kMinGlyphPixels, render_tuning::kMaxGlyphPixels);
  // Local space y up, mapped to pixels y down, origin at the label's top left.
  const Affine2 m{1, 0, 0, -1, topLeft.x, topLeft.y};
  LayoutText(text, px, bold, 1.f, m, Rect{{0, -1e6f}, {1e6f, 0}}, Text::Align::Left, false, color, out);
}

void SceneDrawer::LayoutText(const std::string& text, int px, bool bold, float u, const Affine2& m, Rect box, Text::Align align,
                             bool centerVertically, Color32 color, DrawList& out) {
  struct Placed {
    char32_t cp;
    Glyph g;
  };
  // Glyphs are copied, not pointed at: a later glyph may empty the glyph area.
  std::vector<Placed> glyphs;
  glyphs.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    const Glyph* g = cp == U'\n' ? nullptr : glyphs_->GetGlyph(cp, px, bold);
    if (!g && cp != U'\n') g = glyphs_->GetGlyph(U'?', px, bold);
    glyphs.push_back({cp, g ? *g : Glyph{}});
  }

  // Lines: explicit breaks, and word wrap at the box width (a word wider than the box overflows).
  struct Line {
    std::size_t begin, end;
    int width;
  };
  std::vector<Line> lines;
  const float maxWidth = box.width() / u;
  std::size_t begin = 0, lastSpace = std::string::npos;
  int width = 0, widthAtSpace = 0;
  for (std::size_t i = 0; i <= glyphs.size(); ++i) {
    if (i == glyphs.size() || glyphs[i].cp == U'\n') {
      lines.push_back({begin, i, width});
      begin = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    if (glyphs[i].cp == U' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += glyphs[i].g.advance;
    if (static_cast<float>(width) > maxWidth && lastSpace != std::string::npos && lastSpace > begin) {
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      width = 0;
      for (std::size_t k = begin; k <= i; ++k) width += glyphs[k].g.advance;
      lastSpace = std::string::npos;
    }
  }

  const FontMetrics fm = glyphs_->Metrics(px, bold);
  const float blockH = static_cast<float>((static_cast<int>(lines.size()) - 1) * fm.lineSkip + fm.ascent + fm.descent);
  const float top = centerVertically ? box.center().y + blockH * 0.5f * u : box.max.y;
  // Upright text whose glyphs were rendered at (nearly) their size on screen is drawn texel for
  // pixel on whole pixels: crisp instead of resampled. Rounding the pixel size makes that the
  // usual case.
  const bool snap = m.AxisAligned() && std::abs(std::abs(m.a) * u - 1.f) < render_tuning::kGlyphSnapTolerance &&
                    std::abs(std::abs(m.d) * u - 1.f) < render_tuning::kGlyphSnapTolerance;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    const float baseline = top - static_cast<float>(fm.ascent + static_cast<int>(li) * fm.lineSkip) * u;
    float pen = box.min.x;
    if (align == Text::Align::Center) pen = box.center().x - static_cast<float>(line.width) * u * 0.5f;
    else if (align == Text::Align::Right) pen = box.max.x - static_cast<float>(line.width) * u;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = glyphs[i].g;
      EmitGlyph(g, pen, baseline, u, m, snap, color, out);
      pen += static_cast<float>(g.advance) * u;
    }
  }
}

namespace {

// The ink of one line at one glyph size: pixels from the pen's start on the baseline, y up.
struct Ink {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool any = false;
  Vec2 size() const { return {right - left, top - bottom}; }
};

}  // namespace

void SceneDrawer::LayoutFitted(const Text& text, int px, const Affine2& m, Color32 color, DrawList& out) {
  const float pixelsPerUnit = m.ScaleY();
  const Rect box = text.LocalRect();
  std::vector<Glyph> glyphs;
  auto measure = [&](int size) {
    glyphs.clear();
    Ink ink;
    int pen = 0;
    for (std::size_t i = 0; i < text.text.size();) {
      const char32_t cp = NextCodePoint(text.text, i);
      const Glyph* g = glyphs_->GetGlyph(cp, size, text.bold);
      if (!g) g = glyphs_->GetGlyph(U'?', size, text.bold);
      glyphs.push_back(g ? *g : Glyph{});
      const Glyph& gl = glyphs.back();
      if (gl.rect.w > 0 && gl.rect.h > 0) {
        const float l = static_cast<float>(pen + gl.left), r = l + static_cast<float>(gl.rect.w);
        const float t = static_cast<float>(gl.top), b = t - static_cast<float>(gl.rect.h);
        ink = ink.any ? Ink{std::min(ink.left, l), std::max(ink.right, r), std::min(ink.bottom, b), std::max(ink.top, t), true}
                      : Ink{l, r, b, t, true};
      }
      pen += gl.advance;
    }
    return ink;
  };
  // Glyphs are drawn texel for pixel at a whole pixel size, shrunk a pixel at a time until the ink
  // fits: hinting does not scale exactly, so the first guess is checked rather than trusted.
  const float u = 1.f / pixelsPerUnit;
  Ink ink = measure(px);
  if (!ink.any) return;
  InkPlacement place = PlaceInk(text.fit, box, ink.size() * u);
  if (place.scale < 1.f) {
    px = std::max(render_tuning::kMinGlyphPixels, static_cast<int>(std::floor(static_cast<float>(px) * place.scale)));
    for (;; --px) {
      ink = measure(px);
      place = PlaceInk(text.fit, box, ink.size() * u);
      if (place.scale >= 1.f || px <= render_tuning::kMinGlyphPixels) break;
    }
  }
  const Vec2 inkSize = ink.size() * u;
  const float penX = place.center.x - inkSize.x / 2 - ink.left * u;
  const float baseline = place.center.y + inkSize.y / 2 - ink.top * u;
  float pen = penX;
  // A number kept upright on a turned brick comes out of two rotations whose sines do not cancel
  // exactly; that still counts as upright.
  const bool upright = std::abs(m.b) + std::abs(m.c) < render_tuning::kGlyphSnapTolerance * (std::abs(m.a) + std::abs(m.d));
  const bool snap = upright && std::abs(std::abs(m.a) * u - 1.f) < render_tuning::kGlyphSnapTolerance;
  for (const Glyph& g : glyphs) {
    EmitGlyph(g, pen, baseline, u, m, snap, color, out);
    pen += static_cast<float>(g.advance) * u;
  }
}

void SceneDrawer::EmitGlyph(const Glyph& g, float pen, float baseline, float u, const Affine2& m, bool snap, Color32 color,
                            DrawList& out) {
  if (g.rect.w <= 0 || g.rect.h <= 0) return;
  const float x0 = pen + static_cast<float>(g.left) * u, y0 = baseline + static_cast<float>(g.top) * u;
  const float x1 = x0 + static_cast<float>(g.rect.w) * u, y1 = y0 - static_cast<float>(g.rect.h) * u;
  Vec2 pos[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
  if (snap) {
    const float snapX = m.a < 0 ? -1.f : 1.f, snapY = m.d < 0 ? 1.f : -1.f;
    const Vec2 tl{std::round(pos[0].x), std::round(pos[0].y)};
    const float w = static_cast<float>(g.rect.w) * snapX, h = static_cast<float>(g.rect.h) * snapY;
    pos[0] = tl;
    pos[1] = {tl.x + w, tl.y};
    pos[2] = {tl.x + w, tl.y + h};
    pos[3] = {tl.x, tl.y + h};
  }
  if (Culled(pos, 4)) return;
  const Vec2 tl = atlas_.Uv(static_cast<float>(g.rect.x), static_cast<float>(g.rect.y));
  const Vec2 br = atlas_.Uv(static_cast<float>(g.rect.x + g.rect.w), static_cast<float>(g.rect.y + g.rect.h));
  const Vec2 uv[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
  out.AddQuad(pos, uv, color);
  ++stats_.glyphs;
}

}  // namespace engine
