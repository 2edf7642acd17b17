/*
 * Holds the constant list of settings the programs accept and works out which files their values
 * come from. Looking up a key's kind and handing out the whole list both read the same array, so a
 * setting added there shows up in both at once. The file search is separate: it reads the
 * environment on every call and builds paths without opening or checking them. Nothing here keeps
 * changing state, so the functions can be called in any order.
 */
#include "app/settings/setting_table.h"

#include <cstdlib>
#include <filesystem>

#include "game/flow/developer_settings.h"
#include "platform/services/ads/ad_settings.h"
#include "platform/services/cloud/cloud_settings.h"
#include "platform/services/game_services/game_services_settings.h"

namespace app {

namespace {
using engine::Settings::Kind;
namespace ads = engine::ad_settings;
namespace cloud = engine::cloud_settings;
namespace gs = engine::game_services_settings;

// Each row is key, kind, help text and, where given, the secret flag. A row that leaves the flag
// out gets false, so a new credential needs an explicit true or error reports will show its value.
// The defaults quoted in the help are text only; changing one here changes no behaviour.
constexpr SettingInfo kSettings[] = {
    {"dev-keys", Kind::Switch, "developer keys on (off by default: some of them wipe progress)"},
    {developer_settings::kCursor, Kind::Switch, "a drawn cursor in the theme colour; keys T and Y store a checkpoint (off)"},
    {developer_settings::kFps, Kind::Switch, "the frame-rate meter in a corner (off)"},
    {developer_settings::kCrashTest, Kind::Switch, "a test error every 121 frames, to try error reporting (off)"},
    {"log-level", Kind::Text, "lines shown on the console: error, warning (default) or info; the log file keeps them all"},
    {"font", Kind::Text, "regular font: a fontconfig name or a font file (default League Spartan SemiBold, else DejaVu Sans)"},
    {"font-bold", Kind::Text, "bold font, likewise (default League Spartan Black, else DejaVu Sans Bold)"},
    {"render-driver", Kind::Text, "SDL render driver: opengl, opengles2, software, ... (default SDL's choice)"},
    {"soundfont", Kind::Text, "General MIDI SoundFont file for the music (default: the installed one)"},
    {ads::kAppKey, Kind::Text, "the ad SDK's app key (never logged)", true},
    {ads::kRewardedAvailable, Kind::Switch, "rewarded videos exist at all (default on)"},
    {ads::kInterstitialAvailable, Kind::Switch, "interstitials exist at all (default on)"},
    {ads::kFill, Kind::Integer, "percentage of ad loads that get an ad, 0 to 100 (default 100)"},
    {ads::kVideoSeconds, Kind::Number, "length of a simulated video, 1 to 60 real seconds (default 5)"},
    {ads::kLoadSeconds, Kind::Number, "time an ad load takes, 0 to 10 real seconds (default 0.5)"},
    {cloud::kCloud, Kind::Text, "cloud save back-end: local (the embedded store, default), couchdb or off"},
    {cloud::kCloudDir, Kind::Text,
     "the embedded store's folder, shared by every data folder (default brickshot-cloud beside the default data folder)"},
    {cloud::kUrl, Kind::Text, "the CouchDB server, e.g. https://couch.example.org:6984"},
    {cloud::kUser, Kind::Text, "the player's CouchDB account name"},
    {cloud::kPassword, Kind::Text,
     "its password (never logged; prefer cloud-password-file; refused in a settings file others can read)", true},
    {cloud::kPasswordFile, Kind::Text, "a file whose first line is the password (refused when others can read it: chmod 600)"},
    {cloud::kCaFile, Kind::Text, "an extra CA bundle to trust for the server (default: the system's)"},
    {cloud::kConnectTimeoutMs, Kind::Integer, "milliseconds to connect to the server (default 5000)"},
    {cloud::kTimeoutMs, Kind::Integer, "milliseconds for a whole request (default 15000)"},
    {gs::kSignIn, Kind::Text, "game services sign-in: signed-in (default), signed-out (the first sign-in is refused) or fail"},
    {gs::kPlayerName, Kind::Text,
     "the local profile's name and id (default: the cloud account's name with cloud = couchdb, else the login name)"},
    {gs::kLeaderboardId, Kind::Text, "the best-level leaderboard's id (default leaderboard_maior_fase)"},
};
}  // namespace

// The span views the static array, so it stays valid for the whole run and callers need not copy
// it.
std::span<const SettingInfo> SettingTable() { return kSettings; }

std::optional<engine::Settings::Kind> SettingKind(std::string_view key) {
  // A linear scan with an exact, case-sensitive match; if a key were listed twice, the earlier row
  // would decide its kind.
  for (const SettingInfo& s : kSettings)
    if (s.key == key) return s.kind;
  return std::nullopt;
}

std::vector<std::string> SettingsFiles(const std::string& dataDir) {
  std::filesystem::path config;
  // A relative or empty XDG_CONFIG_HOME counts as unset and falls through to HOME. With
  // HOME=/home/p and no XDG_CONFIG_HOME, config becomes /home/p/.config.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) config = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) config = std::filesystem::path(home) / ".config";
  std::vector<std::string> files;
  // With neither variable usable, config stays empty and the list holds just the data folder's
  // file; without this test a path relative to the working directory would be added.
  if (!config.empty()) files.push_back((config / "brickshot" / "settings.ini").string());
  // Must stay after the config file, since position in the list decides which value wins.
  files.push_back((std::filesystem::path(dataDir) / "settings.txt").string());
  return files;
}

}  // namespace app
