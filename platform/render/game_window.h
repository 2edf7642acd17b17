// GameWindow: the desktop game's window. Opens SDL's video, a resizable hi-DPI window and its
// SdlRenderer, and turns SDL's events into the engine's terms: quit, app pause and resume, the
// primary pointer in reference screen units, keys, gamepads (plugged in and out while it runs).
// The app drives it and never sees SDL.
#pragma once
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/input/input.h"
#include "platform/input/primary_pointer.h"
#include "platform/input/sdl_gamepads.h"
#include "platform/render/sdl_renderer.h"

namespace engine {

struct GameWindowOptions {
  int width = 540;  ///< window points (a hi-DPI screen gives it more pixels)
  int height = 960;
  std::string title = "Brickshot";  ///< window caption
  SdlRendererOptions renderer;      ///< vsync, fonts, render driver, the pictures
  /// Called on the calling thread once SDL's video runs on a display a player sees, before the
  /// window and its renderer are made (most of the wait): work that needs the display to be
  /// there but no GL context can start beside them.
  std::function<void()> onDisplay;
  /// Whether the window starts SDL's game controllers as it opens; false leaves that to
  /// StartPads, which a caller may put after its first frame (it takes a few milliseconds).
  bool padsAtOpen = true;
};

struct WindowEvent {
  enum class Kind {
    Quit,     ///< the window was closed
    Pause,    ///< the app lost the foreground (focus lost or minimised)
    Resume,   ///< the app came back
    Pointer,  ///< see `pointer`
    KeyDown,  ///< see `key` (repeats are not reported)
    KeyUp,
    Pad,  ///< see `pad`: a gamepad came or went, a button, the stick
  };
  Kind kind = Kind::Quit;
  PointerEvent pointer;    ///< for Pointer: down, move, up or cancel, in reference screen units
  Key key = Key::Unknown;  ///< for KeyDown and KeyUp
  PadEvent pad;            ///< for Pad
};

/// Hands a Pointer, KeyDown, KeyUp or Pad event to the game's input (none: the game has no
/// input yet); the other kinds are the caller's.
void FeedInput(Input* input, const WindowEvent& event);

enum class WindowStatus {
  Ok,
  NoDisplay,  ///< no display to open a window on (a server, a plain terminal)
  Failed,     ///< a display, but the window, renderer, fonts or atlas could not be made
};

class GameWindow {
 public:
  /// `prepared`, when given, is options.renderer already preparing on a worker
  /// (SdlRenderer::PrepareOnWorker), so a caller can start it before other slow work of its own.
  static std::unique_ptr<GameWindow> Open(const GameWindowOptions& options, WindowStatus* status, std::string* error,
                                          std::future<SdlRenderer::Prepared> prepared = {});
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// The next event, if any is pending.
  bool Poll(WindowEvent* event);
  /// Waits up to `timeoutMs` for the next event (while the app is paused).
  bool Wait(WindowEvent* event, int timeoutMs);

  SdlRenderer& renderer() { return *renderer_; }
  /// SDL's video driver ("x11", "wayland"...).
  std::string videoDriver() const;
  bool paused() const { return paused_; }
  /// Minimised or hidden: nothing of it is on screen.
  bool minimised() const { return minimised_; }
  /// Starts the game controllers, once (pads already plugged in are announced as they would be
  /// at the window's opening); without controller support the game plays with mouse and keys.
  void StartPads();

 private:
  GameWindow() = default;
  // Turns one SDL event into none, one or two of ours (a pause lets go of a held pointer first).
  void Translate(const void* sdlEvent);
  void UpdatePause();
  bool Pop(WindowEvent* out);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  PrimaryPointer pointer_;
  SdlGamepads pads_;
  std::deque<WindowEvent> pending_;
  bool pointerShown_ = true;
  bool focused_ = true, minimised_ = false, paused_ = false;
  bool sdlStarted_ = false;
  bool padsStarted_ = false;
};

/// SDL key code to the engine's key; Key::Unknown for keys the engine does not name.
Key KeyFromSdl(int sdlKeycode);

}  // namespace engine
