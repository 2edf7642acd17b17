/*
 * Turns SDL controller events into PadEvents that treat all connected pads as one. Start must
 * succeed before Translate yields anything; Translate then opens and closes pads on device events
 * and maps button and axis events for pads in pads_. Each pad remembers its held buttons and axes,
 * while stick_ holds the last stick position reported for all of them. Stop closes the pads before
 * shutting down the subsystem.
 */
#include "platform/input/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/log.h"

namespace engine {

namespace {
// SDL buttons with no PadButton counterpart give nullopt, and Translate drops them.
std::optional<PadButton> FromSdl(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}
}  // namespace

// Raw 16384 is about 0.5 and becomes (0.5 - 0.2) / 0.8 = 0.375, so output rises smoothly from 0 at
// the zone's edge. The clamp matters for -32768, which would otherwise fall slightly below -1.
// copysign restores the direction lost by fabs.
float StickAxis(int raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
  const float a = std::fabs(v);
  if (a < kStickDeadZone) return 0.f;
  return std::copysign((a - kStickDeadZone) / (1.f - kStickDeadZone), v);
}

bool SdlGamepads::Start(std::string* error) {
  // Pads are read through events only; SDL sends one "added" for each pad already there.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  started_ = true;
  return true;
}

// May run twice, as after an explicit call the destructor finds no pads and started_ false.
void SdlGamepads::Stop() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

// Takes a device index, which SDL may reassign as pads come and go; pads_ is therefore keyed by
// the instance id, which later events carry.
void SdlGamepads::Add(int deviceIndex, std::vector<PadEvent>* out) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning(std::string("Gamepad: cannot open a pad (") + SDL_GetError() + ")");
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads_.count(id)) {  // the same pad announced twice
    // SDL counts opens of a controller, so this gives back only the extra one and the stored pad
    // stays usable.
    SDL_GameControllerClose(c);
    return;
  }
  const char* name = SDL_GameControllerName(c);
  Log::Info(std::string("Gamepad: ") + (name ? name : "a pad") + " connected");
  pads_[id].controller = c;
  // Checked after the insert, so size 1 means this is the first pad.
  if (pads_.size() == 1) out->push_back({PadEvent::Kind::Connected});
}

// The releases go out before any Disconnected event, and the controller is closed before its
// entry, which holds the only stored pointer, is erased.
void SdlGamepads::Remove(int instanceId, std::vector<PadEvent>* out) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  // Whatever the pad held when it went is let go, so nothing stays pressed.
  for (PadButton b : it->second.held) out->push_back({PadEvent::Kind::ButtonUp, b});
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  Log::Info("Gamepad: a pad disconnected");
  if (pads_.empty()) {
    out->push_back({PadEvent::Kind::Disconnected});
    stick_ = {};
  }
}

std::vector<PadEvent> SdlGamepads::Translate(const SDL_Event& e) {
  std::vector<PadEvent> out;
  if (!started_) return out;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: Add(e.cdevice.which, &out); break;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which, &out); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(e.cbutton.which);
      const auto b = FromSdl(e.cbutton.button);
      if (it == pads_.end() || !b) break;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // Passes on real changes only: a down for a button already held, or an up for one not held,
      // produces no event.
      if (down ? !it->second.held.insert(*b).second : it->second.held.erase(*b) == 0) break;
      out.push_back({down ? PadEvent::Kind::ButtonDown : PadEvent::Kind::ButtonUp, *b});
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) break;
      // An event carries one axis, so each is stored per pad and the pair is rebuilt below. Other
      // axes are ignored.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.x = StickAxis(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.y = -StickAxis(e.caxis.value);  // SDL's y points down
      else break;
      // Only a change past the dead zone is news: a stick at rest sends a stream of tiny motions.
      const Vec2 s{it->second.x, it->second.y};
      if (s.x == stick_.x && s.y == stick_.y) break;
      stick_ = s;
      out.push_back({PadEvent::Kind::Stick, PadButton::A, s});
      break;
    }
    default: break;
  }
  return out;
}

}  // namespace engine
