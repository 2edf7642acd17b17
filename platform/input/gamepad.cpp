/*
 * Converts between PadButton values and their text names through one shared table, so a name
 * produced by PadButtonName is read back as the same button.
 */
#include "platform/input/gamepad.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// Indexed by the enum's value, so the order must match PadButton: entry 11, "dpad-up", belongs to
// DpadUp.
constexpr std::array<const char*, kPadButtonCount> kNames = {
    "a",     "b",          "x",           "y",          "back",           "guide",     "start",     "left-stick",
    "right-stick", "left-shoulder", "right-shoulder", "dpad-up", "dpad-down", "dpad-left", "dpad-right"};
}  // namespace

std::optional<PadButton> PadButtonFromName(const std::string& raw) {
  std::string n = raw;
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < kPadButtonCount; ++i)
    if (n == kNames[static_cast<std::size_t>(i)]) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::string PadButtonName(PadButton b) {
  // A value cast from outside the enum gives "?", which PadButtonFromName rejects.
  const int i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount ? kNames[static_cast<std::size_t>(i)] : "?";
}

}  // namespace engine
