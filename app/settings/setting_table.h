// Every setting the game's programs read, in one table: its key, its kind and what it does. A
// settings file may hold these keys only (another is a warning naming its line); the README lists
// the same table.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings_file.h"

namespace app {

struct SettingInfo {
  std::string_view key;
  engine::Settings::Kind kind;
  std::string_view help;
  /// A key or credential: error reports blank its value wherever it appears.
  bool secret = false;
};

std::span<const SettingInfo> SettingTable();
/// The kind of a key of the table; nullopt for any other key.
std::optional<engine::Settings::Kind> SettingKind(std::string_view key);

/// The settings files of a data folder, the first one's value of a key winning:
/// $XDG_CONFIG_HOME/brickshot/settings.ini (~/.config when XDG_CONFIG_HOME is unset or not an
/// absolute path), then the folder's settings.txt, which older versions read.
std::vector<std::string> SettingsFiles(const std::string& dataDir);

}  // namespace app
