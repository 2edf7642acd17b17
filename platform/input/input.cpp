/*
 * Turns queued pointer, key and pad events into the state game code reads for one frame. The
 * feeding methods pass an event to the recording and append it to queue_, leaving the readable
 * state alone; ProcessInput later applies the queue in order. Held buttons, positions and the pad
 * connection last across frames, while the went-down and went-up flags are rebuilt on each call.
 * The static getters look up the current scene's Input and answer false or a zero vector when
 * there is none.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/number_parse.h"
#include "platform/core/recording.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"

namespace engine {

namespace {
Input* Get() {
  Scene* s = Scene::Current();
  return s ? s->GetSystem<Input>() : nullptr;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

Key KeyFromName(const std::string& raw) {
  const std::string n = Upper(raw);
  // Relies on the letters being contiguous in Key, as the digits and F-keys must be below: "c"
  // becomes 'C', which is Key::A + 2.
  if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'A'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
  if (n.size() >= 2 && n[0] == 'F' && std::all_of(n.begin() + 1, n.end(), ::isdigit)) {
    // "F12" parses to 12 and gives Key::F1 + 11. "F13" is out of range, so it falls through to the
    // table and ends as Unknown. A lone "F" was already taken as a letter above.
    if (const auto f = ParseInteger(std::string_view(n).substr(1), 1, 12))
      return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(*f) - 1);
  }
  // Keys are upper case because n is. RETURN and ENTER share one key, so KeyName turns "enter"
  // into "Return".
  static const std::array<std::pair<const char*, Key>, 10> named{{{"ESCAPE", Key::Escape},
                                                                  {"SPACE", Key::Space},
                                                                  {"RETURN", Key::Return},
                                                                  {"ENTER", Key::Return},
                                                                 {"BACKSPACE", Key::Backspace},
                                                                 {"TAB", Key::Tab},
                                                                 {"LEFT", Key::Left},
                                                                 {"RIGHT", Key::Right},
                                                                 {"UP", Key::Up},
                                                                 {"DOWN", Key::Down}}};
  for (auto& [name, key] : named)
    if (n == name) return key;
  return Key::Unknown;
}

// Its names can be read back by KeyFromName, which ignores case, so a key added to the enum needs
// an entry in both functions.
std::string KeyName(Key key) {
  const int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
  if (key >= Key::Num0 && key <= Key::Num9) return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
  if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(k - static_cast<int>(Key::F1) + 1);
  switch (key) {
    case Key::Escape: return "Escape";
    case Key::Space: return "Space";
    case Key::Return: return "Return";
    case Key::Backspace: return "Backspace";
    case Key::Tab: return "Tab";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    default: return "Unknown";
  }
}

Input* Input::Current() { return Get(); }

bool Input::GetMouseButtonDown(int button) {
  auto* in = Get();
  // Only button 0 is tracked; any other number reads as not pressed.
  return button == 0 && in && in->pressed_;
}
bool Input::GetMouseButtonUp(int button) {
  auto* in = Get();
  return button == 0 && in && in->released_;
}
bool Input::GetMouseButton(int button) {
  auto* in = Get();
  return button == 0 && in && in->held_;
}
Vec2 Input::mousePosition() {
  auto* in = Get();
  return in ? in->position_ : Vec2{};
}
bool Input::pressOverControl() {
  auto* in = Get();
  return in && in->pressOverControl_;
}
bool Input::GetKeyDown(Key key) {
  auto* in = Get();
  return in && in->keysDown_.count(key);
}
bool Input::GetKey(Key key) {
  auto* in = Get();
  return in && in->keysHeld_.count(key);
}
bool Input::DevKeysOn() {
  Input* in = Get();
  return in && in->DevKeysThisFrame();
}
bool Input::DevKeysThisFrame() {
  // The first caller in a frame refreshes the cached switch and the rest reuse it, so a change to
  // the setting shows from the next frame on.
  if (devKeysFrame_ != Time::frameCount()) {
    devKeysFrame_ = Time::frameCount();
    devKeys_ = Settings::DevKeysEnabled();
  }
  return devKeys_;
}
bool Input::GetDevKeyDown(Key key) {
  Input* in = Get();
  // The key first: most frames none went down, and the switch is read through the environment.
  return in && in->keysDown_.count(key) && in->DevKeysThisFrame();
}
bool Input::GetPadButtonDown(PadButton b) {
  auto* in = Get();
  return in && in->padDown_.count(b);
}
bool Input::GetPadButton(PadButton b) {
  auto* in = Get();
  return in && in->padHeld_.count(b);
}
Vec2 Input::padStick() {
  auto* in = Get();
  return in ? in->stick_ : Vec2{};
}
bool Input::padConnected() {
  auto* in = Get();
  return in && in->padConnected_;
}

namespace {
// Writes "down", "move", "up" or "stick" followed by the two coordinates; the check avoids
// building that text when no recording runs.
void RecordPointer(const char* what, Vec2 s) {
  if (recording::Active())
    recording::Record(std::string(what) + " " + recording::FloatText(s.x) + " " + recording::FloatText(s.y));
}
}  // namespace

void Input::PointerDown(Vec2 s) {
  RecordPointer("down", s);
  queue_.push_back({Event::Kind::Down, s});
}
void Input::PointerMove(Vec2 s) {
  RecordPointer("move", s);
  queue_.push_back({Event::Kind::Move, s});
}
void Input::PointerUp(Vec2 s) {
  RecordPointer("up", s);
  queue_.push_back({Event::Kind::Up, s});
}
void Input::PointerUp() {
  recording::Record("up-cancel");
  // Kept apart from Up so that ProcessInput leaves the position alone and marks the release as
  // cancelled.
  queue_.push_back({Event::Kind::UpNoPos, {}});
}
void Input::KeyDown(Key key) {
  if (recording::Active()) recording::Record("key-down " + KeyName(key));
  queue_.push_back({Event::Kind::KeyDown, {}, key});
}
void Input::KeyUp(Key key) {
  if (recording::Active()) recording::Record("key-up " + KeyName(key));
  queue_.push_back({Event::Kind::KeyUp, {}, key});
}

void Input::PadButtonDown(PadButton b) {
  if (recording::Active()) recording::Record("pad-down " + PadButtonName(b));
  queue_.push_back({Event::Kind::PadDown, {}, Key::Unknown, b});
}
void Input::PadButtonUp(PadButton b) {
  if (recording::Active()) recording::Record("pad-up " + PadButtonName(b));
  queue_.push_back({Event::Kind::PadUp, {}, Key::Unknown, b});
}
void Input::PadStick(Vec2 s) {
  RecordPointer("stick", s);
  queue_.push_back({Event::Kind::Stick, s});
}
void Input::PadConnected(bool on) {
  recording::Record(on ? "pad 1" : "pad 0");
  queue_.push_back({on ? Event::Kind::PadOn : Event::Kind::PadOff, {}});
}

void Input::ProcessInput() {
  // One-frame state is cleared before any event is applied, so a press is seen for exactly one
  // call's worth of frame. Held state is left for the events to change.
  pressed_ = released_ = releaseCancelled_ = pressOverControl_ = false;
  keysDown_.clear();
  padDown_.clear();
  // A press and its release in the same frame would be lost to a reader that checks "held";
  // keep a release for the next frame when this frame already has a press.
  while (!queue_.empty()) {
    // A copy, because pop_front destroys the queued element before the switch uses it.
    Event e = queue_.front();
    // Stopping leaves the release and everything behind it queued, which keeps events in order.
    // Down, Up, Down takes three frames: the first press, then the release, then the second press.
    if ((e.kind == Event::Kind::Up || e.kind == Event::Kind::UpNoPos) && pressed_) break;
    // At most one press or release is applied per frame, so a new press also waits after a
    // release; otherwise one frame would report the end of one gesture and the start of another.
    if (e.kind == Event::Kind::Down && (pressed_ || released_)) break;
    queue_.pop_front();
    switch (e.kind) {
      case Event::Kind::Down:
        if (held_) break;  // a second finger or a repeated press is not a new press
        pressed_ = held_ = true;
        position_ = e.pos;
        break;
      case Event::Kind::Move: position_ = e.pos; break;
      case Event::Kind::Up:
      case Event::Kind::UpNoPos:
        if (!held_) break;  // a release without a press changes nothing
        // A release without a position keeps the last known one.
        if (e.kind == Event::Kind::Up) position_ = e.pos;
        held_ = false;
        released_ = true;
        releaseCancelled_ = e.kind == Event::Kind::UpNoPos;
        break;
      case Event::Kind::KeyDown:
        // Tested before the insert below: a repeated key-down for a key already held does not
        // count as going down again. A key pressed and released within one frame is still in
        // keysDown_, though no longer in keysHeld_.
        if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
        keysHeld_.insert(e.key);
        break;
      case Event::Kind::KeyUp: keysHeld_.erase(e.key); break;
      case Event::Kind::PadDown:
        if (!padHeld_.count(e.button)) padDown_.insert(e.button);
        padHeld_.insert(e.button);
        padConnected_ = true;  // a pad that presses is there, whatever was said before
        break;
      case Event::Kind::PadUp: padHeld_.erase(e.button); break;
      case Event::Kind::Stick: stick_ = e.pos; break;
      case Event::Kind::PadOn: padConnected_ = true; break;
      case Event::Kind::PadOff:
        padConnected_ = false;
        // Buttons and stick are reset here, so nothing stays held even if no separate button-up
        // events arrive.
        padHeld_.clear();
        stick_ = {};
        break;
    }
  }
}

}  // namespace engine
