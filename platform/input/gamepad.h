// Gamepad buttons and the stick as the engine names them: SDL's game controller layout (an
// Xbox-style pad; A is the bottom face button, whatever the pad prints on it), so every pad SDL
// knows maps the same way. What the game makes of them is the game's; this is the vocabulary.
#pragma once
#include <optional>
#include <string>

namespace engine {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr int kPadButtonCount = 15;

/// "a", "start", "dpad-up"... (case-insensitive); nullopt when not a button name.
std::optional<PadButton> PadButtonFromName(const std::string& name);
/// The name PadButtonFromName reads: "a", "b", "x", "y", "back", "guide", "start", "left-stick",
/// "right-stick", "left-shoulder", "right-shoulder", "dpad-up", "dpad-down", "dpad-left", "dpad-right".
std::string PadButtonName(PadButton button);

/// A stick's axes are cut to zero below this share of their travel: a pad at rest never reads
/// exactly zero, and a drift would turn the aim by itself.
inline constexpr float kStickDeadZone = 0.2f;

}  // namespace engine
