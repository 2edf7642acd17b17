// Process-wide settings: command-line switches, the settings file of the data folder and the
// environment, in that order of precedence. Values an operator sets (keys, URLs, switches) live
// here, never in code.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine::Settings {
void Set(const std::string& key, const std::string& value);
void Unset(const std::string& key);
std::optional<std::string> Get(const std::string& key);
std::string GetOr(const std::string& key, const std::string& def);
bool GetBool(const std::string& key, bool def);
int GetInt(const std::string& key, int def);
/// Reads KEY=VALUE lines ('#' starts a comment) without overriding keys already set.
bool LoadFile(const std::string& path);
void Clear();
/// Every key set in the process (not the environment), for a scope to put back later.
std::map<std::string, std::string> All();
void ReplaceAll(std::map<std::string, std::string> values);

/// Developer keys act only when this switch is on ("dev-keys" setting, off by default): a desktop
/// always has a keyboard, and some keys wipe progress.
bool DevKeysEnabled();
void SetDevKeysEnabled(bool on);
}  // namespace engine::Settings
