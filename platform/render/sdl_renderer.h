// SdlRenderer: draws the scene into an SDL window. The atlas lives in one texture, and only there
// (its pictures go in from the cache file or the painted copy a band at a time, glyphs as they
// are rendered); every frame is laid out by the SceneDrawer and submitted with a single
// SDL_RenderGeometry call (plus the clear), with batching forced on.
#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/atlas.h"
#include "platform/render/atlas_cache.h"
#include "platform/render/debug_overlay.h"
#include "platform/render/draw_list.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/ttf_glyph_source.h"
#include "platform/render/view_mapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SdlRendererOptions {
  bool vsync = true;
  std::string font;      ///< regular font: a fontconfig pattern or a file; empty: the "font" setting, else League Spartan SemiBold (DejaVu Sans without it)
  std::string boldFont;  ///< bold font, likewise; empty: the "font-bold" setting, else League Spartan Black (DejaVu Sans Bold without it)
  std::string driver;    ///< SDL render driver name ("opengl", "software"...); empty: SDL's choice
  PictureList pictures;  ///< the game's named pictures, drawn into the atlas at creation
};

class SdlRenderer final : public Renderer {
 public:
  /// Builds the atlas, opens the fonts and creates the renderer for `window`. Null with the
  /// reason in `error` when any of it fails (a missing font among them).
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, const SdlRendererOptions& options, std::string* error);
  /// Create in two halves. Prepare opens the fonts and paints the atlas and makes no SDL video
  /// call, so it may run on a worker while the window opens (the pictures are a good part of the
  /// start); Attach then creates the renderer for `window` on the thread that owns the window.
  static std::unique_ptr<SdlRenderer> Prepare(const SdlRendererOptions& options, std::string* error);
  bool Attach(SDL_Window* window, const SdlRendererOptions& options, std::string* error);
  /// Attach with an SDL renderer made by CreateSdlRenderer (null: false, the error already
  /// said), which this then owns. Making it takes about as long as painting the pictures, so a
  /// window makes it while they paint.
  bool Attach(SDL_Window* window, SDL_Renderer* renderer, std::string* error);
  static SDL_Renderer* CreateSdlRenderer(SDL_Window* window, const SdlRendererOptions& options, std::string* error);
  struct Prepared {
    std::unique_ptr<SdlRenderer> renderer;  ///< null when Prepare failed
    std::string error;                      ///< why
  };
  /// Prepare on a worker thread from now on.
  static std::future<Prepared> PrepareOnWorker(SdlRendererOptions options);
  ~SdlRenderer() override;

  /// Lays out and submits the frame (not shown until Present).
  void Draw(Scene& scene) override;
  void Present();
  const RenderStats& stats() const override { return stats_; }

  /// RGBA8 rows of what the last Draw put in the window (call before Present).
  bool ReadPixels(std::vector<std::uint8_t>* rgba, int* width, int* height, std::string* error);

  /// Draws the debug overlay on top of the following frames, with these figures.
  void SetOverlay(bool on) { overlay_ = on; }
  bool overlay() const { return overlay_; }
  void SetOverlayFigures(const OverlayFigures& f) { figures_ = f; }

  /// The graphics device lost its textures (`deviceLost`: the texture itself is gone, e.g. a
  /// Direct3D device reset): make and fill the atlas texture again.
  void Restore(bool deviceLost);
  /// Waits until the submitted frame is really drawn (benchmarks: the GPU, or the CPU rasteriser
  /// under Xvfb, may still be busy when Draw returns).
  void Finish();
  /// The last frame's geometry.
  const DrawList& drawList() const { return list_; }
  /// For the benchmark's bare-SDL yardstick, which submits through the same renderer and texture.
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SDL_Texture* atlasTexture() const { return texture_; }

  /// The window's current mapping (points, pixels, letterbox).
  ViewMapping view() const;
  /// The SDL render driver in use.
  std::string driverName() const;
  const Atlas& atlas() const { return atlas_; }
  /// Seconds spent drawing the atlas at creation.
  double atlasSeconds() const { return atlasSeconds_; }

 private:
  SdlRenderer() = default;
  /// Paints the pictures into memory (and the cache, when the program has a key).
  bool Paint();
  bool MakeTexture(std::string* error);
  /// Fills a fresh texture's picture rows and drops their source.
  void UploadPictures();
  /// The glyph area's clear and new glyphs.
  void Upload();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Atlas atlas_{AtlasTexels::OnDevice};
  // Where the picture rows come from until they are in the texture: the cache file, or the
  // pictures painted in memory when it had none.
  std::unique_ptr<AtlasPictureFile> cached_;
  std::unique_ptr<Atlas> painted_;
  // To fill a texture again after the device lost it.
  PictureList pictures_;
  std::optional<std::string> cacheKey_;
  std::filesystem::path cacheDir_;
  std::unique_ptr<TtfGlyphSource> glyphs_;
  std::unique_ptr<SceneDrawer> drawer_;
  DrawList list_;
  RenderStats stats_;
  OverlayFigures figures_;
  bool overlay_ = false;
  bool clipped_ = false;  // the clip rectangle below is set
  int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
  double atlasSeconds_ = 0;
};

}  // namespace engine
