// Every value of the drawing layer someone might want to tune, in one place.
#pragma once
#include "platform/core/math.h"

namespace engine::render_tuning {

// ---- the atlas ------------------------------------------------------------------------------
/// Side of the one atlas texture, texels. Everything drawn samples it.
inline constexpr int kAtlasSize = 2048;
/// Rows of the atlas from this one down are kept for glyphs, which come and go with text sizes.
inline constexpr int kGlyphAreaTop = 1408;
/// Empty texels around every packed picture, so linear filtering never reads a neighbour.
inline constexpr int kPadding = 2;

/// Rows of the atlas sent to the texture at a time when it is filled: the only texels held in
/// memory beside it.
inline constexpr int kUploadBandRows = 64;
/// Diameters of the pre-drawn anti-aliased circle, smallest first. A circle (or a rounded corner,
/// from a quarter of one) samples the smallest level at least as large as it is on screen, so
/// edges stay one pixel soft at every size without mipmaps.
inline constexpr int kCircleLevels[] = {16, 32, 64, 128, 256, 512};
/// Threads that paint the pictures at start (they are independent of each other).
#ifdef __EMSCRIPTEN__
inline constexpr unsigned kMaxPaintThreads = 1;  // a page may have no threads to give
#else
inline constexpr unsigned kMaxPaintThreads = 8;
#endif

/// Cross-section of the line texture: opaque in the middle, this many texels of ramp each side,
/// so line edges are soft instead of stair-stepped.
inline constexpr int kLineProfileTexels = 32;
inline constexpr int kLineRampTexels = 8;

// ---- the GL renderer ---------------------------------------------------------------------------
/// Whether SDL's OpenGL renderer may use its shader programs ("1"), or draws with the fixed
/// function pipeline ("0"). It compiles the whole set of them (every pixel format and YUV kind)
/// as it starts, about 9 ms and 10 MB with Mesa's software GL; the game draws only coloured
/// triangles from one RGBA texture, which the fixed function pipeline draws to the same pixels.
/// SDL_RENDER_OPENGL_SHADERS in the environment still decides over this.
inline constexpr const char* kGlShaders = "0";

// ---- the window ----------------------------------------------------------------------------------
/// Smallest window a player can resize to, window points.
inline constexpr int kMinWindowWidth = 90;
inline constexpr int kMinWindowHeight = 160;

// ---- text ----------------------------------------------------------------------------------------
/// Fonts as fontconfig patterns. The game's faces are League Spartan (fonts-league-spartan):
/// its black weight for the bold face (titles, numbers, buttons), semibold for the rest. Each
/// pattern names DejaVu (fonts-dejavu-core) after it, so a machine without League Spartan gets
/// DejaVu; the "font" and "font-bold" settings override them with another pattern or a file.
inline constexpr const char* kDefaultFont = "League Spartan,DejaVu Sans:semibold";
inline constexpr const char* kDefaultBoldFont = "League Spartan,DejaVu Sans:black";
/// Where characters the main faces lack come from (accented names, symbols).
inline constexpr const char* kFallbackFont = "DejaVu Sans";
inline constexpr const char* kFallbackBoldFont = "DejaVu Sans:bold";
/// Where the page's packed data holds its font files (app/web packs them).
inline constexpr const char* kWebFontDir = "/fonts";
/// Glyph sizes are clamped to this range of pixels (tiny text is unreadable anyway; huge text
/// would eat the glyph area).
inline constexpr int kMinGlyphPixels = 6;
inline constexpr int kMaxGlyphPixels = 240;
/// Glyphs whose size on screen is within this fraction of the size they were rendered at are
/// drawn texel for pixel (rounding the pixel size is off by at most half a pixel).
inline constexpr float kGlyphSnapTolerance = 0.06f;

// ---- the debug overlay (F1) ----------------------------------------------------------------------
inline constexpr Color32 kOverlaySolid{80, 255, 120, 230};
inline constexpr Color32 kOverlayTrigger{255, 200, 60, 200};
inline constexpr Color32 kOverlayDisabled{150, 150, 150, 120};
inline constexpr Color32 kOverlayPanel{0, 0, 0, 170};
inline constexpr Color32 kOverlayText{255, 255, 255, 255};
/// Outline thickness of the physics shapes, window pixels.
inline constexpr float kOverlayLinePixels = 1.5f;
/// Segments of a circle outline.
inline constexpr int kOverlayCircleSegments = 20;
/// Overlay text height, window pixels.
inline constexpr float kOverlayTextPixels = 16.f;

}  // namespace engine::render_tuning
