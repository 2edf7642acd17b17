// TrimSoundFont: a SoundFont cut down to the presets a soundtrack plays, with only the instruments
// and the sample data they reach; the rest is byte for byte what it was, so a kept preset sounds
// the same. The browser downloads the font, and a General MIDI font carries far more than ten
// tracks use.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PresetId {
  int bank = 0;  ///< 128 for the drum kits
  int program = 0;
  bool operator==(const PresetId&) const = default;
};

/// The font with only the `keep` presets it has (the others asked for are left out); nothing with
/// the reason in `error` when `sf2` is not a SoundFont this can read.
std::optional<std::vector<std::uint8_t>> TrimSoundFont(std::span<const std::uint8_t> sf2, std::span<const PresetId> keep,
                                                       std::string* error);

}  // namespace engine
