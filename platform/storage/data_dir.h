// Where the game keeps its files on this desktop.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// $XDG_DATA_HOME/brickshot when XDG_DATA_HOME is set to an absolute path, else
/// $HOME/.local/share/brickshot (home from the password database when HOME is unset), else
/// "brickshot-data" in the working folder.
std::filesystem::path DefaultDataDir();

/// The folder given on the command line (`--data-dir`, parsed by the app) when present and
/// non-empty, else DefaultDataDir(). The folder is not created here.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& override);

}  // namespace engine
