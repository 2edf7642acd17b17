/*
 * Drives the SDL side of the window. Opening builds video, window and renderer in that order, and
 * the destructor takes them down in reverse. After that, Poll or Wait pulls an SDL event,
 * Translate turns it into zero or more WindowEvents at the back of pending_, and Pop hands them
 * out oldest first, so pauses and input stay in the order they happened. The caller passes what it
 * receives to FeedInput, which acts on the input kinds and ignores the rest.
 */
#include "platform/render/game_window.h"

#include "platform/input/system_pointer.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <future>

#include "platform/core/log.h"

#include "platform/diagnostics/library_logs.h"
#include "platform/render/render_tuning.h"

namespace engine {

// The three ranges are mapped by offset, so Key must keep its letters, digits and function keys
// contiguous and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
Key KeyFromSdl(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

// `status` must not be null, while `error` may be. Failed is stored up front, so only the display
// failures and the final success have to change it.
std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowOptions& o, WindowStatus* status, std::string* error,
                                             std::future<SdlRenderer::Prepared> prepared) {
  *status = WindowStatus::Failed;
  // The fonts and pictures on a worker while SDL starts its video, opens the window and makes its
  // renderer: the two take about as long as each other.
  if (!prepared.valid()) prepared = SdlRenderer::PrepareOnWorker(o.renderer);
  // From here an early return destroys the half-built window, and its destructor undoes just the
  // steps that were reached.
  std::unique_ptr<GameWindow> w(new GameWindow());
  // A touch screen gives finger events; the mouse copies SDL makes of them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The opposite direction is switched off too: a mouse press must not also arrive as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Sharp on high-density screens where the system would otherwise scale a small window up.
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS  // not in the browser build's older SDL, which needs it not
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
  diagnostics::RouteLibraryLogs();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *status = WindowStatus::NoDisplay;
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // Set only after SDL started, so a failed start is not matched by a quit in the destructor.
  w->sdlStarted_ = true;
  // Without a display SDL may still start its off-screen or dummy driver; that is no window for
  // a player, unless someone asked for exactly that driver.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER unset, "dummy" ends here as NoDisplay; with SDL_VIDEODRIVER=dummy the
  // same driver is accepted.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    *status = WindowStatus::NoDisplay;
    if (error) *error = "only the " + driver + " video driver is available";
    return nullptr;
  }
  if (o.onDisplay) o.onDisplay();
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, render_tuning::kMinWindowWidth, render_tuning::kMinWindowHeight);
  if (o.padsAtOpen) w->StartPads();
  SDL_Renderer* sdlRenderer = SdlRenderer::CreateSdlRenderer(w->window_, o.renderer, error);
  // Blocks until the worker has finished, and uses up the future. The SDL renderer was made before
  // this so that the two overlap.
  SdlRenderer::Prepared p = prepared.get();
  w->renderer_ = std::move(p.renderer);
  if (!w->renderer_) {
    // The raw SDL renderer has not been handed to Attach yet, so this path has to destroy it
    // itself.
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (error) *error = p.error;
    return nullptr;
  }
  if (!w->renderer_->Attach(w->window_, sdlRenderer, error)) return nullptr;
  *status = WindowStatus::Ok;
  return w;
}

void GameWindow::StartPads() {
  if (padsStarted_) return;
  // Marked before the attempt, so a failed start is logged once and not tried again.
  padsStarted_ = true;
  if (std::string why; !pads_.Start(&why)) Log::Info("Gamepad: no game controller support (" + why + ")");
}

// The order matters: the renderer is reset by hand because members are destroyed only after this
// body, when the window and SDL's video would already be gone.
GameWindow::~GameWindow() {
  pads_.Stop();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string GameWindow::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL returns null when no video driver is running, and a std::string must not be built from
  // null.
  return d ? d : "";
}

bool GameWindow::Pop(WindowEvent* out) {
  if (pending_.empty()) return false;
  *out = pending_.front();
  pending_.pop_front();
  return true;
}

// Many SDL events translate to nothing, so the loop keeps pulling until one yields something or
// SDL's queue is empty. It stops at the first that does, leaving later SDL events for the next
// call.
bool GameWindow::Poll(WindowEvent* out) {
  // The game's wish about the system pointer, applied once a frame where SDL lives.
  if (const bool show = SystemPointer::visible(); show != pointerShown_) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    pointerShown_ = show;
  }
  SDL_Event e;
  while (pending_.empty() && SDL_PollEvent(&e)) Translate(&e);
  return Pop(out);
}

// Blocks for one SDL event at most, and not at all if something is already pending. That event may
// translate to nothing, so this can return false before the timeout is up.
bool GameWindow::Wait(WindowEvent* out, int timeoutMs) {
  SDL_Event e;
  if (pending_.empty() && SDL_WaitEventTimeout(&e, timeoutMs)) Translate(&e);
  return Poll(out);
}

// Folds two flags into one state and reports only its changes. Losing focus and then being
// minimised queues one Pause; being restored without focus stays paused until focus returns too.
void GameWindow::UpdatePause() {
  const bool shouldPause = !focused_ || minimised_;
  if (shouldPause == paused_) return;
  paused_ = shouldPause;
  if (paused_) {
    // A press held when the app goes away is let go, without being a tap.
    const PointerEvent c = pointer_.Cancel();
    if (c.kind != PointerEvent::Kind::None) {
      WindowEvent ev;
      ev.kind = WindowEvent::Kind::Pointer;
      ev.pointer = c;
      pending_.push_back(ev);
    }
  }
  WindowEvent ev;
  ev.kind = paused_ ? WindowEvent::Kind::Pause : WindowEvent::Kind::Resume;
  pending_.push_back(ev);
}

void GameWindow::Translate(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  // Read afresh for each event, so pointer positions are mapped with the renderer's current view.
  const ViewMapping view = renderer_->view();
  auto push = [this](WindowEvent::Kind k) {
    WindowEvent ev;
    ev.kind = k;
    pending_.push_back(ev);
  };
  auto pointer = [this](PointerEvent p) {
    if (p.kind == PointerEvent::Kind::None) return;
    WindowEvent ev;
    ev.kind = WindowEvent::Kind::Pointer;
    ev.pointer = p;
    pending_.push_back(ev);
  };
  auto mouse = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
  switch (e.type) {
    case SDL_QUIT: push(WindowEvent::Kind::Quit); return;
    case SDL_RENDER_DEVICE_RESET:
    // A device reset loses the textures themselves, a targets reset only what was drawn into
    // render targets; the flag tells Restore which happened.
    case SDL_RENDER_TARGETS_RESET: renderer_->Restore(e.type == SDL_RENDER_DEVICE_RESET); return;
    case SDL_APP_WILLENTERBACKGROUND:
      minimised_ = true;
      UpdatePause();
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      minimised_ = false;
      UpdatePause();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: push(WindowEvent::Kind::Quit); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        default: return;
      }
      UpdatePause();
      return;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events SDL made from touch are dropped here as well as by the hint. SDL counts
      // buttons from 1, PrimaryPointer is given them from 0: left 1 becomes 0, right 3 becomes 2.
      if (e.button.which != SDL_TOUCH_MOUSEID)
        pointer(pointer_.MouseDown(e.button.button - 1, mouse(e.button.x, e.button.y), view));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID)
        pointer(pointer_.MouseUp(e.button.button - 1, mouse(e.button.x, e.button.y), view));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pointer(pointer_.MouseMove(mouse(e.motion.x, e.motion.y), view));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      // SDL gives finger positions as fractions of the window, so they are scaled to the units of
      // mouse events: x 0.5 in a window 540 wide is 270.
      const Vec2 p{e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)};
      const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) pointer(pointer_.FingerDown(id, p, view));
      else if (e.type == SDL_FINGERMOTION) pointer(pointer_.FingerMove(id, p, view));
      else pointer(pointer_.FingerUp(id, p, view));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      const Key k = KeyFromSdl(e.key.keysym.sym);
      if (k == Key::Unknown) return;
      WindowEvent ev;
      ev.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
      ev.key = k;
      pending_.push_back(ev);
      return;
    }
    default:
      // Whatever no case above claims is offered to the gamepads, which may answer with no events
      // or several.
      for (const PadEvent& p : pads_.Translate(e)) {
        WindowEvent ev;
        ev.kind = WindowEvent::Kind::Pad;
        ev.pad = p;
        pending_.push_back(ev);
      }
      return;
  }
}

void FeedInput(Input* input, const WindowEvent& ev) {
  if (!input) return;
  switch (ev.kind) {
    case WindowEvent::Kind::Pointer:
      switch (ev.pointer.kind) {
        case PointerEvent::Kind::Down: input->PointerDown(ev.pointer.screen); break;
        case PointerEvent::Kind::Move: input->PointerMove(ev.pointer.screen); break;
        case PointerEvent::Kind::Up: input->PointerUp(ev.pointer.screen); break;
        // A cancelled press is released without a position, unlike a real Up.
        case PointerEvent::Kind::Cancel: input->PointerUp(); break;
        case PointerEvent::Kind::None: break;
      }
      break;
    case WindowEvent::Kind::KeyDown: input->KeyDown(ev.key); break;
    case WindowEvent::Kind::KeyUp: input->KeyUp(ev.key); break;
    case WindowEvent::Kind::Pad:
      switch (ev.pad.kind) {
        case PadEvent::Kind::Connected: input->PadConnected(true); break;
        case PadEvent::Kind::Disconnected: input->PadConnected(false); break;
        case PadEvent::Kind::ButtonDown: input->PadButtonDown(ev.pad.button); break;
        case PadEvent::Kind::ButtonUp: input->PadButtonUp(ev.pad.button); break;
        case PadEvent::Kind::Stick: input->PadStick(ev.pad.stick); break;
      }
      break;
    case WindowEvent::Kind::Quit:
    case WindowEvent::Kind::Pause:
    case WindowEvent::Kind::Resume: break;
  }
}

}  // namespace engine
