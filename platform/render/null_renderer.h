// NullRenderer: lays every frame out exactly as the window would (same atlas layout, glyph boxes
// of a typical size) and counts it, without a display or a font.
#pragma once
#include <memory>

#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/glyph_source.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"
#include "platform/render/view_mapping.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  /// A view of `windowSize` pixels (the reference layout by default), with the places and names
  /// of `pictures` in its atlas.
  explicit NullRenderer(Vec2 windowSize = {kReferenceWidth, kReferenceHeight}, const PictureList& pictures = {});

  void Draw(Scene& scene) override;
  const RenderStats& stats() const override { return stats_; }
  /// The last frame's geometry.
  const DrawList& drawList() const { return list_; }
  void SetWindowSize(Vec2 size) { view_ = ViewMapping::For(size, size); }

 private:
  Atlas atlas_{false};
  FixedGlyphSource glyphs_{atlas_};
  SceneDrawer drawer_{atlas_, &glyphs_};
  ViewMapping view_;
  DrawList list_;
  RenderStats stats_;
};

}  // namespace engine
