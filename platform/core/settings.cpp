/*
 * Answers each read by searching one process-wide Snapshot afresh, with the environment looked up
 * between its two maps and never stored. Typed reads fetch the text, parse it and pass a failing
 * value to Refuse, which asks Origin for its source. Origin therefore has to search in the same
 * order as GetFrom, or a warning would name the wrong place.
 */
#include "platform/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/number_parse.h"

namespace engine::Settings {
namespace {
// Built on the first call, so a setting can be used while other files' static objects are still
// being initialised.
Snapshot& Layers() {
  static Snapshot s;
  return s;
}
// "dev-keys" becomes BRICKSHOT_DEV_KEYS. Keys that differ only in case, or in '-', '.' and '_',
// share one variable.
std::string EnvName(const std::string& key) {
  std::string n = "BRICKSHOT_";
  for (char c : key) n += (c == '-' || c == '.') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

// A value not of its kind is reported once, not on every read.
template <typename T>
T Refuse(const std::string& key, const std::string& value, const char* wants, T def) {
  // Each T has its own set, so a value refused as a bool and as an int is reported for both.
  static std::set<std::string> told;
  const std::string where = Origin(key).value_or("?");
  // Origin and value are part of the entry, so a changed bad value warns again.
  if (told.insert(key + "\n" + where + "\n" + value).second)
    Log::Warning("settings: " + key + " (" + where + ") " + wants + ", not '" + value + "'; using the default");
  return def;
}
}  // namespace

void Set(const std::string& key, const std::string& value) { Layers().commandLine[key] = value; }
void Unset(const std::string& key) { Layers().commandLine.erase(key); }

namespace {
std::optional<std::string> GetFrom(const std::string& key, const std::string& envName) {
  const Snapshot& l = Layers();
  if (auto it = l.commandLine.find(key); it != l.commandLine.end()) return it->second;
  // A variable that is set but empty still counts as found and hides the files.
  if (const char* env = std::getenv(envName.c_str())) return std::string(env);
  if (auto it = l.files.find(key); it != l.files.end()) return it->second.first;
  return std::nullopt;
}

bool BoolOf(const std::string& key, const std::optional<std::string>& v, bool def) {
  if (!v) return def;
  if (const auto b = SwitchValue(*v)) return *b;
  return Refuse(key, *v, "wants 1, 0, true, false, yes, no, on or off", def);
}
}  // namespace

std::optional<std::string> Get(const std::string& key) { return GetFrom(key, EnvName(key)); }

std::optional<std::string> Origin(const std::string& key) {
  const Snapshot& l = Layers();
  if (l.commandLine.count(key)) return "the command line";
  if (std::getenv(EnvName(key).c_str())) return EnvName(key);
  if (auto it = l.files.find(key); it != l.files.end()) return it->second.second;
  return std::nullopt;
}

std::string GetOr(const std::string& key, const std::string& def) { return Get(key).value_or(def); }

bool GetBool(const std::string& key, bool def) { return BoolOf(key, Get(key), def); }

int GetInt(const std::string& key, int def) {
  const auto v = Get(key);
  if (!v) return def;
  // The bounds are those of a 32-bit int, so the cast keeps the value; 2147483648 is refused and
  // gives the default.
  if (const auto n = ParseInteger(*v, -2147483648LL, 2147483647LL)) return static_cast<int>(*n);
  return Refuse(key, *v, "wants a whole number", def);
}

float GetFloat(const std::string& key, float def) {
  const auto v = Get(key);
  if (!v) return def;
  if (const auto x = ParseFloat(*v)) return *x;
  return Refuse(key, *v, "wants a number", def);
}

bool LoadFile(const std::string& path, const KindOf& kindOf) {
  std::vector<std::string> warnings;
  const auto entries = ReadSettingsFile(path, kindOf, &warnings);
  // A program may read its files twice (the window, then the demo without one): warn once.
  static std::set<std::string> told;
  for (const std::string& w : warnings)
    if (told.insert(w).second) Log::Warning("settings: " + w);
  if (!entries) return false;
  auto& files = Layers().files;
  // The last line of a key within the file wins; a file loaded before this one wins over it.
  std::map<std::string, std::pair<std::string, std::string>> mine;
  for (const FileEntry& e : *entries) mine[e.key] = {e.value, path + ":" + std::to_string(e.line)};
  // emplace leaves a present key alone, so loading a file again changes no key it already supplied
  // until Clear or ReplaceAll.
  for (auto& [key, value] : mine) files.emplace(key, std::move(value));
  return true;
}

// Environment variables still answer after this, and warnings already given stay silenced.
void Clear() { Layers() = Snapshot{}; }
Snapshot All() { return Layers(); }
void ReplaceAll(Snapshot values) { Layers() = std::move(values); }
bool DevKeysEnabled() {
  // Read every frame: the key and its variable's name are made once (the value is read afresh).
  static const std::string key = "dev-keys", envName = EnvName(key);
  return BoolOf(key, GetFrom(key, envName), false);
}
// Written to the command-line layer, so it overrides the environment and files until Unset, Clear
// or ReplaceAll.
void SetDevKeysEnabled(bool on) { Set("dev-keys", on ? "1" : "0"); }
}  // namespace engine::Settings
