// Where the General MIDI SoundFont the music plays on is found: the "soundfont" setting when it
// is given (the operator's choice, nothing else is tried), else the fonts Debian installs.
#pragma once
#include <optional>
#include <string>

namespace engine {

/// The SoundFont to use, or nothing with `looked` naming what was tried.
std::optional<std::string> FindSoundFont(std::string* looked = nullptr);

}  // namespace engine
