#include "app/settings/setting_table.h"

#include <cstdlib>
#include <filesystem>

#include "platform/services/ads/ad_settings.h"

namespace app {

namespace {
using engine::Settings::Kind;
namespace ads = engine::ad_settings;

constexpr SettingInfo kSettings[] = {
    {"dev-keys", Kind::Switch, "developer keys on (off by default: some of them wipe progress)"},
    {"font", Kind::Text, "regular font: a fontconfig name or a font file (default DejaVu Sans)"},
    {"font-bold", Kind::Text, "bold font, likewise (default DejaVu Sans:bold)"},
    {"render-driver", Kind::Text, "SDL render driver: opengl, opengles2, software, ... (default SDL's choice)"},
    {"soundfont", Kind::Text, "General MIDI SoundFont file for the music (default: the installed one)"},
    {ads::kAppKey, Kind::Text, "the ad SDK's app key (never logged)"},
    {ads::kRewardedAvailable, Kind::Switch, "rewarded videos exist at all (default on)"},
    {ads::kInterstitialAvailable, Kind::Switch, "interstitials exist at all (default on)"},
    {ads::kFill, Kind::Integer, "percentage of ad loads that get an ad, 0 to 100 (default 100)"},
    {ads::kVideoSeconds, Kind::Number, "length of a simulated video, 1 to 60 real seconds (default 5)"},
    {ads::kLoadSeconds, Kind::Number, "time an ad load takes, 0 to 10 real seconds (default 0.5)"},
};
}  // namespace

std::span<const SettingInfo> SettingTable() { return kSettings; }

std::optional<engine::Settings::Kind> SettingKind(std::string_view key) {
  for (const SettingInfo& s : kSettings)
    if (s.key == key) return s.kind;
  return std::nullopt;
}

std::vector<std::string> SettingsFiles(const std::string& dataDir) {
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) config = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) config = std::filesystem::path(home) / ".config";
  std::vector<std::string> files;
  if (!config.empty()) files.push_back((config / "brickshot" / "settings.ini").string());
  files.push_back((std::filesystem::path(dataDir) / "settings.txt").string());
  return files;
}

}  // namespace app
