// The real SDL path on SDL's dummy video driver with the software renderer: what reaches the
// window's pixels, the bars, the single draw call, a missing font reported at start, and SDL's
// events turned into quit, pause and resume, the pointer and keys; a screenshot read back by libpng.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/game_window.h"
#include "platform/render/png_writer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/render/png_decode.h"

namespace engine {
namespace {

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GameWindowOptions o;
    o.width = 200;
    o.height = 200;  // square: bars left and right
    o.renderer.driver = "software";
    o.renderer.vsync = false;
    WindowStatus status;
    std::string error;
    window = GameWindow::Open(o, &status, &error);
    if (!window) GTEST_SKIP() << "no dummy video driver here: " << error;
  }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  std::unique_ptr<GameWindow> window;
};

TEST_F(SdlRendererTest, DrawsTheTreeInOneCallWithBlackBars) {
  Engine eng;
  Scene& s = eng.scene();
  s.CreateObject("cam")->AddComponent<Camera>()->background = {0, 0, 255, 255};
  Object* canvas = CreateCanvas(s);
  Object* left = s.CreateObject("left", canvas);
  left->SetLocalPosition({-270, 0, 0});
  auto* img = left->AddComponent<Image>();
  img->size = {540, 1920};  // the left half of the layout
  img->color = {255, 0, 0, 255};
  auto* t = s.CreateObject("t", canvas)->AddComponent<Text>();
  t->text = "123";
  t->fontSize = 200;
  t->size = {1000, 300};

  SdlRenderer& r = window->renderer();
  r.Draw(s);
  EXPECT_EQ(r.stats().drawCalls, 1);
  EXPECT_EQ(r.stats().frame.texts, 1);
  EXPECT_EQ(r.stats().frame.glyphs, 3);
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(r.ReadPixels(&px, &w, &h, &error)) << error;
  ASSERT_EQ(w, 200);
  auto at = [&](int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; };
  // View: 112.5 px wide from x = 43.75.
  EXPECT_EQ(at(10, 100)[2], 0);  // bar: black
  EXPECT_EQ(at(190, 100)[2], 0);
  EXPECT_EQ(at(60, 20)[0], 255);   // left half: red
  EXPECT_EQ(at(140, 20)[2], 255);  // right half: the camera's blue

  // The screenshot of that frame, as libpng reads it back: the same pixels, opaque.
  const auto shot = testing_png::Decode(EncodePng(w, h, px.data(), static_cast<std::size_t>(w) * 4));
  ASSERT_TRUE(shot.ok) << shot.error;
  ASSERT_EQ(shot.width, w);
  ASSERT_EQ(shot.height, h);
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
    ASSERT_EQ(0, std::memcmp(&shot.rgba[i], &px[i], 3)) << "pixel " << i / 4;
    ASSERT_EQ(shot.rgba[i + 3], 255);
  }
  r.Present();
}

// The atlas lives in the texture only: text drawn after its glyph area filled and was emptied,
// and after the device lost the texture, reaches the window as it did the first time.
TEST_F(SdlRendererTest, TextIsTheSameAfterTheGlyphAreaIsEmptiedAndAfterTheTextureIsLost) {
  Engine eng;
  Scene& s = eng.scene();
  s.CreateObject("cam")->AddComponent<Camera>()->background = {0, 0, 255, 255};
  Object* canvas = CreateCanvas(s);
  auto* img = s.CreateObject("img", canvas)->AddComponent<Image>();
  img->size = {300, 300};
  img->color = {255, 0, 0, 255};
  auto* t = s.CreateObject("t", canvas)->AddComponent<Text>();
  t->text = "12 Ab";
  t->fontSize = 200;
  t->size = {1000, 300};
  SdlRenderer& r = window->renderer();
  auto frame = [&] {
    r.Draw(s);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(r.ReadPixels(&px, &w, &h, &error)) << error;
    return px;
  };
  const std::vector<std::uint8_t> first = frame();

  // Large digits at ever more sizes, until the glyph area is full and starts again.
  const int resets = r.atlas().glyphResets();
  t->text = "0123456789";
  t->size = {20000, 20000};
  for (int size = 1000; size < 2400 && r.atlas().glyphResets() == resets; size += 40) {
    t->fontSize = static_cast<float>(size);
    r.Draw(s);
  }
  ASSERT_GT(r.atlas().glyphResets(), resets) << "the glyph area never filled";
  t->text = "12 Ab";
  t->fontSize = 200;
  t->size = {1000, 300};
  EXPECT_TRUE(frame() == first) << "after the glyph area was emptied";

  r.Restore(/*deviceLost=*/true);
  EXPECT_TRUE(frame() == first) << "after the texture was lost";
  r.Present();
}

// A rounded rectangle through the real drawer and rasteriser: its bottom corners are the top
// ones mirrored, pixel for pixel, wherever its edges fall between pixels (odd canvas sizes and
// positions at several window sizes).
TEST(SdlRoundedCorners, BottomCornersMirrorTheTopOnes) {
  struct Case {
    int w, h;       // window
    Vec2 at, size;  // canvas units
    float radius;
  } cases[] = {
      {540, 960, {13, -7}, {301, 151}, 45},                                        // edges on pixel centres
      {540, 960, {0, 300}, {520, 130}, 39},   {450, 800, {5, 3}, {300, 150}, 45},  // edges between pixels
      {600, 1000, {-11, 21}, {640, 160}, 48},                                      // bars left and right
      {333, 592, {7, -5}, {411, 207}, 62},
  };
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.at.x << "," << c.at.y);
    GameWindowOptions o;
    o.width = c.w;
    o.height = c.h;
    o.renderer.driver = "software";
    o.renderer.vsync = false;
    WindowStatus status;
    std::string error;
    auto window = GameWindow::Open(o, &status, &error);
    if (!window) GTEST_SKIP() << "no dummy video driver here: " << error;
    Engine eng;
    Scene& s = eng.scene();
    s.CreateObject("cam")->AddComponent<Camera>()->background = {0, 0, 0, 255};
    Object* button = s.CreateObject("button", CreateCanvas(s));
    button->SetLocalPosition({c.at.x, c.at.y, 0});
    auto* img = button->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->size = c.size;
    img->cornerRadius = c.radius;
    img->color = {255, 255, 255, 255};
    SdlRenderer& r = window->renderer();
    r.Draw(s);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r.ReadPixels(&px, &w, &h, &error)) << error;
    auto at = [&](int x, int y) { return static_cast<int>(px[(static_cast<std::size_t>(y) * w + x) * 4]); };
    // The rows and columns the straight sides fill, through the middle.
    const float scale = std::min(w / 1080.f, h / 1920.f);
    const int cx = static_cast<int>(w * 0.5f + c.at.x * scale), cy = static_cast<int>(h * 0.5f - c.at.y * scale);
    int top = cy, bottom = cy, left = cx, right = cx;
    ASSERT_EQ(at(cx, cy), 255);
    while (top > 0 && at(cx, top - 1) > 0) --top;
    while (bottom + 1 < h && at(cx, bottom + 1) > 0) ++bottom;
    while (left > 0 && at(left - 1, cy) > 0) --left;
    while (right + 1 < w && at(right + 1, cy) > 0) ++right;
    const int corner = static_cast<int>(c.radius) + 2;
    int mismatches = 0;
    for (int dy = -1; dy < corner; ++dy)
      for (int dx = -1; dx < corner; ++dx) {
        const int tl = at(left + dx, top + dy), bl = at(left + dx, bottom - dy);
        const int tr = at(right - dx, top + dy), br = at(right - dx, bottom - dy);
        // A step is most of the colour; filtering may round a few levels apart.
        if (std::abs(tl - bl) > 8 || std::abs(tr - br) > 8) {
          if (++mismatches <= 3)
            ADD_FAILURE() << "corner pixel " << dx << "," << dy << ": top " << tl << " " << tr << ", bottom " << bl << " " << br;
        }
      }
    EXPECT_EQ(mismatches, 0);
  }
  unsetenv("SDL_VIDEODRIVER");
}

// Window events as SDL would deliver them.
void PushWindow(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}
void PushButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}
void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}
std::vector<WindowEvent> Drain(GameWindow& w) {
  std::vector<WindowEvent> out;
  WindowEvent ev;
  while (w.Poll(&ev)) out.push_back(ev);
  return out;
}

TEST_F(SdlRendererTest, FocusAndMinimiseArePauseAndResumeOnce) {
  Drain(*window);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already paused: nothing more
  PushWindow(SDL_WINDOWEVENT_RESTORED);   // still unfocused: stays paused
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  const auto evs = Drain(*window);
  ASSERT_EQ(evs.size(), 2u);
  EXPECT_EQ(evs[0].kind, WindowEvent::Kind::Pause);
  EXPECT_EQ(evs[1].kind, WindowEvent::Kind::Resume);
  EXPECT_FALSE(window->paused());
}

TEST_F(SdlRendererTest, APressHeldWhenTheAppGoesAwayIsLetGoFirst) {
  Drain(*window);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  const auto evs = Drain(*window);
  ASSERT_EQ(evs.size(), 3u);
  EXPECT_EQ(evs[0].kind, WindowEvent::Kind::Pointer);
  EXPECT_EQ(evs[0].pointer.kind, PointerEvent::Kind::Down);
  EXPECT_NEAR(evs[0].pointer.screen.x, 540, 1);  // the middle of the 200 x 200 window
  EXPECT_EQ(evs[1].pointer.kind, PointerEvent::Kind::Cancel);
  EXPECT_EQ(evs[2].kind, WindowEvent::Kind::Pause);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Drain(*window);
}

TEST_F(SdlRendererTest, KeysAndQuit) {
  Drain(*window);
  PushKey(SDL_KEYDOWN, SDLK_F1);
  PushKey(SDL_KEYDOWN, SDLK_F1, /*repeat=*/true);
  PushKey(SDL_KEYUP, SDLK_c);
  PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK);  // not a key the engine names
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  const auto evs = Drain(*window);
  ASSERT_EQ(evs.size(), 3u);
  EXPECT_EQ(evs[0].kind, WindowEvent::Kind::KeyDown);
  EXPECT_EQ(evs[0].key, Key::F1);
  EXPECT_EQ(evs[1].kind, WindowEvent::Kind::KeyUp);
  EXPECT_EQ(evs[1].key, Key::C);
  EXPECT_EQ(evs[2].kind, WindowEvent::Kind::Quit);
}

TEST(SdlRendererFonts, MissingFontIsAnErrorAtStart) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindowOptions o;
  o.renderer.driver = "software";
  o.renderer.font = "/nonexistent/font.ttf";
  WindowStatus status;
  std::string error;
  auto w = GameWindow::Open(o, &status, &error);
  unsetenv("SDL_VIDEODRIVER");
  if (status == WindowStatus::NoDisplay) GTEST_SKIP() << error;
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(status, WindowStatus::Failed);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
