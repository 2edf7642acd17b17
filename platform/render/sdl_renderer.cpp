/*
 * Prepares fonts and atlas pictures, puts them into one SDL texture and draws each frame from it
 * in a single geometry call. Prepare needs no window and can run on a worker; Attach then supplies
 * the window and renderer and must succeed before anything is drawn. Each Draw builds the vertex
 * list, sends freshly rendered glyphs to the texture and submits, while Present shows the result.
 * The texture has two parts: picture rows at the top, filled by MakeTexture, and the glyph area
 * below, kept current by Upload. After a lost device, Restore rebuilds both.
 */
#include "platform/render/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/render/atlas_build.h"
#include "platform/render/font_lookup.h"
#include "platform/render/render_tuning.h"
#include "platform/render/text_width.h"
#include "platform/ui/text_measure.h"

namespace engine {

// Draw hands the vertex array to SDL through raw pointers and a stride, casting the colour bytes
// to SDL_Color, so the two layouts have to agree.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color), "colour offset");
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord), "texture coordinate offset");

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, const SdlRendererOptions& o, std::string* error) {
  std::unique_ptr<SdlRenderer> r = Prepare(o, error);
  if (!r || !r->Attach(window, o, error)) return nullptr;
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Prepare(const SdlRendererOptions& o, std::string* error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  // Fonts first: a bad path is the likeliest failure and the cheapest to find.
  const std::string font = FindFontFile(!o.font.empty() ? o.font : Settings::GetOr("font", render_tuning::kDefaultFont), error);
  if (font.empty()) return nullptr;
  const std::string bold =
      FindFontFile(!o.boldFont.empty() ? o.boldFont : Settings::GetOr("font-bold", render_tuning::kDefaultBoldFont), error);
  if (bold.empty()) return nullptr;
  // The fallbacks only fill gaps: not finding them is no reason to stop.
  const std::string fallback = FindFontFile(render_tuning::kFallbackFont);
  const std::string fallbackBold = FindFontFile(render_tuning::kFallbackBoldFont);
  r->glyphs_ = TtfGlyphSource::Open(r->atlas_, font, bold, error, fallback, fallbackBold);
  if (!r->glyphs_) return nullptr;
  // Text measuring elsewhere now depends on this object's glyph source; the destructor takes the
  // measure away again.
  InstallTextWidthMeasure(*r->glyphs_);

  const auto t0 = std::chrono::steady_clock::now();
  // Painted in an earlier run of this very program: only laid out again; the texture reads the
  // rows from the file.
  r->pictures_ = o.pictures;
  // Without a key the cache is neither read here nor written by Paint.
  r->cacheKey_ = AtlasCacheKey(o.pictures);
  if (r->cacheKey_) r->cacheDir_ = AtlasCacheDir();
  if (r->cacheKey_) r->cached_ = AtlasPictureFile::Open(r->cacheDir_, *r->cacheKey_);
  // The layout pass always runs, since sprites are looked up in atlas_. Painting runs only when no
  // cached file was opened.
  if (!BuildAtlas(r->atlas_, o.pictures, /*paint=*/false) || (!r->cached_ && !r->Paint())) {
    if (error) *error = "the generated pictures do not fit the atlas";
    return nullptr;
  }
  r->atlasSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

bool SdlRenderer::Paint() {
  // Paints into a second atlas that keeps its texels in memory. It is built from the same picture
  // list as atlas_, so the pixels land where that layout expects them. UploadPictures frees it
  // once the texture has them.
  painted_ = std::make_unique<Atlas>(AtlasTexels::InMemory);
  if (!BuildAtlas(*painted_, pictures_, /*paint=*/true)) return false;
  if (cacheKey_) StoreAtlasPictures(cacheDir_, *cacheKey_, *painted_);
  return true;
}

#ifdef __EMSCRIPTEN__
// A page may have no threads to give: the pictures paint when the window asks for them.
constexpr std::launch kPrepareLaunch = std::launch::deferred;
#else
constexpr std::launch kPrepareLaunch = std::launch::async;
#endif

std::future<SdlRenderer::Prepared> SdlRenderer::PrepareOnWorker(SdlRendererOptions options) {
  // The options are moved into the task because it may outlive the caller's copy, and the error
  // text travels back inside the result. A future from std::async waits in its destructor, so
  // dropping it early blocks until the work is done.
  return std::async(kPrepareLaunch, [o = std::move(options)] {
    Prepared p;
    p.renderer = Prepare(o, &p.error);
    // SDL keeps its error text per thread and frees it only for threads it made itself.
    SDL_TLSCleanup();
    return p;
  });
}

SDL_Renderer* SdlRenderer::CreateSdlRenderer(SDL_Window* window, const SdlRendererOptions& o, std::string* error) {
  // Hints are read when the renderer is created, so they have to be set first.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, render_tuning::kGlShaders);
  if (!o.driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.driver.c_str());
  const Uint32 flags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Asks for an accelerated renderer first, then lets SDL choose freely. The error text is that of
  // the second attempt.
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, flags);
  if (!r && error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
  return r;
}

bool SdlRenderer::Attach(SDL_Window* window, const SdlRendererOptions& o, std::string* error) {
  return Attach(window, CreateSdlRenderer(window, o, error), error);
}

bool SdlRenderer::Attach(SDL_Window* window, SDL_Renderer* renderer, std::string* error) {
  window_ = window;
  // Ownership passes here, before any check, so the destructor destroys the renderer even when
  // attaching fails. The window is only borrowed.
  renderer_ = renderer;
  if (!renderer_) return false;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  const int size = atlas_.size();
  // A reported limit of 0 means the driver names none, so it is not compared.
  if ((info.max_texture_width && info.max_texture_width < size) || (info.max_texture_height && info.max_texture_height < size)) {
    if (error) *error = "the renderer's textures are smaller than the atlas (" + std::to_string(size) + ")";
    return false;
  }
  if (!MakeTexture(error)) return false;
  drawer_ = std::make_unique<SceneDrawer>(atlas_, glyphs_.get());
  // Sends any glyph-area clearing and glyphs already waiting in the atlas, now that there is a
  // texture to take them.
  Upload();
  return true;
}

bool SdlRenderer::MakeTexture(std::string* error) {
  const int size = atlas_.size();
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
  if (!texture_) {
    if (error) *error = std::string("cannot create the atlas texture: ") + SDL_GetError();
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  UploadPictures();
  return true;
}

// Fills only the rows above the glyph area. From the cache it goes band by band, so memory holds
// one band and not the whole picture area.
void SdlRenderer::UploadPictures() {
  const int size = atlas_.size(), rows = render_tuning::kGlyphAreaTop;
  const std::size_t pitch = static_cast<std::size_t>(size) * 4;
  if (cached_) {
    std::vector<std::uint8_t> band(pitch * render_tuning::kUploadBandRows);
    bool whole = true;
    for (int top = 0; top < rows && whole; top += render_tuning::kUploadBandRows) {
      // The last band may be shorter: 100 rows in bands of 64 would go as 64 and 36.
      const int n = std::min(render_tuning::kUploadBandRows, rows - top);
      whole = cached_->ReadRows(top, n, band.data());
      const SDL_Rect r{0, top, size, n};
      if (whole) SDL_UpdateTexture(texture_, &r, band.data(), static_cast<int>(pitch));
    }
    // The file is closed whether or not it read well. After a failed read the painted pictures
    // below overwrite the bands already sent.
    cached_.reset();
    if (!whole) Log::Warning("Render: the cached pictures no longer read; painting them again");
    if (whole) return;
  }
  if (!painted_ && !Paint()) return;  // it fitted once, with the same list
  const SDL_Rect r{0, 0, size, rows};
  SDL_UpdateTexture(texture_, &r, painted_->pixels(), static_cast<int>(pitch));
  painted_.reset();
}

void SdlRenderer::Restore(bool deviceLost) {
  if (deviceLost) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // UploadPictures closed the file after its first use, so it is opened again; if that fails,
    // the pictures are painted anew.
    if (cacheKey_) cached_ = AtlasPictureFile::Open(cacheDir_, *cacheKey_);
    std::string error;
    if (!MakeTexture(&error)) {
      Log::Error("Render: " + error);
      return;
    }
    atlas_.ResetGlyphArea();  // the glyphs went with the texture: rendered again as they are drawn
  }
  // The remembered clip must match SDL's own state, or Draw would take the clip as already set and
  // skip it.
  clipped_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SdlRenderer::~SdlRenderer() {
  // The measure goes before the glyph source it was installed with is destroyed.
  if (glyphs_) SetTextWidthMeasure(nullptr);
  // The texture goes first: destroying an SDL renderer also frees its textures, and the handle
  // would then be stale.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

ViewMapping SdlRenderer::view() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  // Output pixels and window units differ on high-density displays, so the mapping takes both.
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  return ViewMapping::For({static_cast<float>(ww), static_cast<float>(wh)}, {static_cast<float>(pw), static_cast<float>(ph)});
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?";
}

void SdlRenderer::Upload() {
  if (!texture_) return;
  const int size = atlas_.size();
  // The clearing comes before the patches; the other way round it would wipe the glyphs just
  // written.
  if (atlas_.TakeGlyphAreaClear()) {
    const int top = render_tuning::kGlyphAreaTop, band = render_tuning::kUploadBandRows;
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(size) * band * 4);
    for (std::size_t i = 0; i < clear.size(); i += 4) std::memcpy(&clear[i], Atlas::kGlyphBackground, 4);
    for (int y = top; y < size; y += band) {
      const SDL_Rect r{0, y, size, std::min(band, size - y)};
      SDL_UpdateTexture(texture_, &r, clear.data(), size * 4);
    }
  }
  for (const GlyphPatch& p : atlas_.TakeGlyphPatches()) {
    const SDL_Rect r{p.rect.x, p.rect.y, p.rect.w, p.rect.h};
    SDL_UpdateTexture(texture_, &r, p.rgba.data(), p.rect.w * 4);
  }
}

void SdlRenderer::Draw(Scene& scene) {
  const ViewMapping v = view();
  drawer_->Build(scene, v, list_);
  if (overlay_) AppendDebugOverlay(scene, v, figures_, *drawer_, list_);
  // Both the scene and the overlay may have rendered new glyphs, so the upload follows them and
  // precedes the geometry that samples them.
  Upload();

  int calls = 0;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
  SDL_RenderClear(renderer_);                       // (clears the whole window, clip or not)
  // Clip to the layout only when there are bars to keep clear, and only when that changes.
  const Letterbox& lb = v.letterbox();
  // Adding 0.5 before truncating rounds to the nearest pixel for values that are not negative:
  // 12.6 becomes 13.
  const SDL_Rect clip{static_cast<int>(lb.viewX + 0.5f), static_cast<int>(lb.viewY + 0.5f), static_cast<int>(lb.viewW + 0.5f),
                      static_cast<int>(lb.viewH + 0.5f)};
  const bool bars =
      clip.x > 0 || clip.y > 0 || clip.w < static_cast<int>(v.pixelSize().x) || clip.h < static_cast<int>(v.pixelSize().y);
  const SDL_Rect clipRect{clipX_, clipY_, clipW_, clipH_};
  if (bars != clipped_ || (bars && !SDL_RectEquals(&clip, &clipRect))) {
    SDL_RenderSetClipRect(renderer_, bars ? &clip : nullptr);
    clipped_ = bars;
    clipX_ = clip.x;
    clipY_ = clip.y;
    clipW_ = clip.w;
    clipH_ = clip.h;
  }
  if (!list_.empty()) {
    const std::vector<RenderVertex>& vs = list_.vertices();
    const std::vector<std::int32_t>& is = list_.indices();
    const int stride = static_cast<int>(sizeof(RenderVertex));
    // Position, colour and texture coordinates are read from the same array, each from its own
    // first field. The final 4 is the size of an index in bytes. Taking vs[0] needs a list that is
    // not empty, hence the test above.
    if (SDL_RenderGeometryRaw(renderer_, texture_, &vs[0].x, stride, reinterpret_cast<const SDL_Color*>(&vs[0].r), stride,
                              &vs[0].u, stride, static_cast<int>(vs.size()), is.data(), static_cast<int>(is.size()), 4) != 0) {
      // Static, so a failure that repeats on every frame is logged once per process.
      static bool warned = false;
      if (!warned) Log::Error(std::string("Render: SDL_RenderGeometry failed: ") + SDL_GetError());
      warned = true;
    }
    ++calls;
  }
  stats_.frame = drawer_->stats();
  // The drawer counted before the overlay was appended; these totals include it.
  stats_.frame.vertices = list_.vertices().size();
  stats_.frame.triangles = list_.triangleCount();
  stats_.drawCalls = calls;
  ++stats_.frames;
}

// Separate from Draw so that ReadPixels can run in between; SDL leaves the back buffer undefined
// once it has been presented.
void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

void SdlRenderer::Finish() {
  std::uint8_t px[4];
  const SDL_Rect one{0, 0, 1, 1};
  // Reading even one pixel back forces the queued drawing to be carried out first, so the call
  // returns only when the frame is done.
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>* rgba, int* w, int* h, std::string* error) {
  SDL_GetRendererOutputSize(renderer_, w, h);
  // Four bytes per output pixel with no row padding: 800 by 600 takes 1,920,000 bytes. `rgba`, `w`
  // and `h` must not be null; only `error` may be.
  rgba->assign(static_cast<std::size_t>(*w) * static_cast<std::size_t>(*h) * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->data(), *w * 4) != 0) {
    if (error) *error = std::string("cannot read the window back: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
