// Input: the primary pointer (mouse button 0 or the first touch), the keyboard and the gamepad,
// as state for the current frame. Front ends and scripts feed events; the input phase of the frame applies
// them, so every component sees the same pressed / released / held state all frame.
#pragma once
#include <deque>
#include <set>
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/input/gamepad.h"

namespace engine {

enum class Key {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
};

/// "A", "7", "F12", "Escape", "Enter" (the same as "Return")... (case-insensitive); Key::Unknown
/// when not a key name.
Key KeyFromName(const std::string& name);
std::string KeyName(Key key);

class Input : public System {
 public:
  // ---- what game code reads (the current scene's input) ----
  /// The primary pointer went down / up in this frame, or is held.
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static bool GetMouseButton(int button = 0);
  /// Pointer position in reference screen units (0..1080 x 0..1920, origin bottom left).
  static Vec2 mousePosition();
  /// The press of this frame landed on an interface control (a button took it).
  static bool pressOverControl();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  /// GetKeyDown, but only when developer keys are enabled (Settings::DevKeysEnabled).
  static bool GetDevKeyDown(Key key);
  /// Developer keys are enabled (Settings::DevKeysEnabled, read once a frame).
  static bool DevKeysOn();
  /// A gamepad button went down in this frame, or is held (any connected pad).
  static bool GetPadButtonDown(PadButton button);
  static bool GetPadButton(PadButton button);
  /// The left stick, each axis from -1 to 1 with y up; (0, 0) at rest (inside the dead zone) and
  /// with no pad.
  static Vec2 padStick();
  /// A gamepad is connected (the game may show its focus for the pad then).
  static bool padConnected();

  static Input* Current();

  // ---- what front ends and scripts feed ----
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  /// The pointer went up without a known position (focus lost, touch cancelled).
  void PointerUp();
  void KeyDown(Key key);
  void KeyUp(Key key);
  void PadButtonDown(PadButton button);
  void PadButtonUp(PadButton button);
  /// The stick's new position (already through the dead zone).
  void PadStick(Vec2 stick);
  /// A pad came or the last one went; going lets go of its buttons and its stick.
  void PadConnected(bool connected);
  /// Marks this frame's press as taken by an interface control (the ui system calls it).
  void CapturePress() { pressOverControl_ = true; }
  /// A key or pad button that went down this frame was used by a system (the focus clicked a
  /// control with it): readers after it this frame no longer see it go down.
  void TakeKeyDown(Key key) { keysDown_.erase(key); }
  void TakePadButtonDown(PadButton button) { padDown_.erase(button); }

  // Per-frame state, readable by systems.
  bool pressed() const { return pressed_; }
  bool released() const { return released_; }
  /// This frame's release had no position (a cancelled touch, focus lost): it is not a tap.
  bool releaseCancelled() const { return releaseCancelled_; }
  bool held() const { return held_; }
  Vec2 position() const { return position_; }
  /// Some key or pad button went down this frame (and was not taken).
  bool anyDown() const { return !keysDown_.empty() || !padDown_.empty(); }

  void ProcessInput() override;

 private:
  struct Event {
    enum class Kind { Down, Move, Up, UpNoPos, KeyDown, KeyUp, PadDown, PadUp, Stick, PadOn, PadOff } kind;
    Vec2 pos;
    Key key = Key::Unknown;
    PadButton button = PadButton::A;
  };
  std::deque<Event> queue_;
  bool pressed_ = false, released_ = false, releaseCancelled_ = false, held_ = false, pressOverControl_ = false;
  Vec2 position_{};
  std::set<Key> keysHeld_, keysDown_;
  std::set<PadButton> padHeld_, padDown_;
  Vec2 stick_{};
  bool padConnected_ = false;
  // The developer-key switch as first read this frame: several components ask every frame, and
  // each read goes through the environment.
  bool DevKeysThisFrame();
  long long devKeysFrame_ = -1;
  bool devKeys_ = false;
};

}  // namespace engine
