// Process-wide settings: values an operator sets (keys, URLs, fonts, switches), never in code.
// Three layers, the first that has a key wins: the command line (Set), the environment
// (BRICKSHOT_KEY, upper case, '-' and '.' as '_'), then the settings files (LoadFile), a file
// loaded earlier over one loaded later. Typed reads are strict: a value that is not of its kind
// ("12abc" for a number) gives the default and one warning line naming where the value came from.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/core/settings_file.h"

namespace engine::Settings {
/// The command-line layer.
void Set(const std::string& key, const std::string& value);
void Unset(const std::string& key);
std::optional<std::string> Get(const std::string& key);
std::string GetOr(const std::string& key, const std::string& def);
bool GetBool(const std::string& key, bool def);
int GetInt(const std::string& key, int def);
float GetFloat(const std::string& key, float def);
/// Where `key`'s value comes from: "the command line", "BRICKSHOT_KEY" or "FILE:LINE".
std::optional<std::string> Origin(const std::string& key);

/// Reads a settings file (settings_file.h has its rules) under every layer and file already
/// there; `kindOf` names the keys the program knows. Each slip in the file is one warning line
/// "FILE:LINE: reason". False, and nothing logged, when there is no such file.
bool LoadFile(const std::string& path, const KindOf& kindOf);
/// Forgets the command-line layer and every file.
void Clear();

/// Both layers the process holds (not the environment), for a scope to put back later.
struct Snapshot {
  std::map<std::string, std::string> commandLine;
  std::map<std::string, std::pair<std::string, std::string>> files;  ///< key: value, origin
};
Snapshot All();
void ReplaceAll(Snapshot values);

/// Developer keys act only when this switch is on ("dev-keys" setting, off by default): a desktop
/// always has a keyboard, and some keys wipe progress.
bool DevKeysEnabled();
void SetDevKeysEnabled(bool on);
}  // namespace engine::Settings
