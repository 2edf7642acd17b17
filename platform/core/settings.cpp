#include "platform/core/settings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <utility>

namespace engine::Settings {
namespace {
std::map<std::string, std::string>& Map() {
  static std::map<std::string, std::string> m;
  return m;
}
std::string EnvName(const std::string& key) {
  std::string n = "BRICKSHOT_";
  for (char c : key) n += (c == '-' || c == '.') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}
}  // namespace

void Set(const std::string& key, const std::string& value) { Map()[key] = value; }
void Unset(const std::string& key) { Map().erase(key); }
std::optional<std::string> Get(const std::string& key) {
  if (auto it = Map().find(key); it != Map().end()) return it->second;
  if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
  return std::nullopt;
}
std::string GetOr(const std::string& key, const std::string& def) { return Get(key).value_or(def); }
bool GetBool(const std::string& key, bool def) {
  auto v = Get(key);
  if (!v) return def;
  return *v == "1" || *v == "true" || *v == "yes" || *v == "on";
}
int GetInt(const std::string& key, int def) {
  auto v = Get(key);
  if (!v) return def;
  try {
    return std::stoi(*v);
  } catch (...) {
    return def;
  }
}
bool LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t\r"));
      s.erase(s.find_last_not_of(" \t\r") + 1);
      return s;
    };
    std::string k = trim(line.substr(0, eq)), v = trim(line.substr(eq + 1));
    if (!k.empty() && !Map().count(k)) Map()[k] = v;
  }
  return true;
}
void Clear() { Map().clear(); }
std::map<std::string, std::string> All() { return Map(); }
void ReplaceAll(std::map<std::string, std::string> values) { Map() = std::move(values); }
bool DevKeysEnabled() { return GetBool("dev-keys", false); }
void SetDevKeysEnabled(bool on) { Set("dev-keys", on ? "1" : "0"); }
}  // namespace engine::Settings
