// ServicesScope: the process-wide services a program runs with, installed in one place and put
// back when the scope ends: the audio device, the ad SDK, the link opener, the cloud back-end,
// the game services, Apple sign-in, the preference store behind PlayerSaves, settings, the shared
// random generator, the game clock and the log. Every
// program (desktop, headless runs, simulator, preference tool) and the test fixtures open one;
// scopes nest, and each puts back only what it installed. Scene builders install nothing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/services/ads/ad_sdk.h"
#include "platform/services/apple/apple_auth.h"
#include "platform/services/cloud/cloud_backend.h"
#include "platform/services/game_services/game_services_platform.h"

namespace engine {
namespace diagnostics {
class ErrorReporter;
}
class AudioDevice;
class PreferenceStore;
class UrlOpener;
}  // namespace engine

namespace app {

/// What a scope installs. Whatever is left empty stays as the scope found it.
struct ServicesSetup {
  /// The sound device (not owned).
  engine::AudioDevice* audio = nullptr;
  /// With no device given and none current, a null device of the scope's own (headless runs).
  bool nullAudio = false;
  /// The ad SDK for the scope's life. Null: the installed one (made on first use).
  std::unique_ptr<engine::AdSdk> adSdk;
  /// The cloud back-end, the game services and the Apple sign-in for the scope's life.
  std::unique_ptr<engine::CloudBackend> cloud;
  std::unique_ptr<engine::GameServicesPlatform> gameServices;
  std::unique_ptr<engine::AppleAuthProvider> appleAuth;
  /// The cloud back-end and the game services that neither this setup nor an outer scope gives
  /// are made from the settings (after the settings file is read).
  bool onlineFromSettings = false;
  /// With onlineFromSettings: the embedded cloud store lives in memory unless cloud-dir is set.
  bool onlineInMemory = false;
  /// With onlineFromSettings: the embedded store answers on the next frame, with no worker
  /// thread (headless runs play the same way every time).
  bool onlineInline = false;
  /// The link opener (not owned); the default, which only logs, comes back at the end.
  engine::UrlOpener* linkOpener = nullptr;
  /// The store PlayerSaves works on (not owned).
  engine::PreferenceStore* prefs = nullptr;
  /// Settings files (app/settings/setting_table.h says which), loaded under the keys already
  /// set, the first file's value of a key winning; keys outside the setting table are warned of.
  std::vector<std::string> settingsFiles;
  /// Settings set over everything else.
  std::map<std::string, std::string> settings;
  /// Seeds the shared random generator.
  std::optional<std::uint64_t> seed;
  /// Starts with an empty log (a run's dump shows its own lines).
  bool clearLog = false;
  /// Whether log lines are also written to stderr.
  std::optional<bool> logEcho;
  /// The console's level comes from the log-level setting (read after the settings files; the
  /// programs' --verbose sets it to "info"); without the setting it is warnings and errors.
  bool consoleLevelFromSettings = false;
  /// Every log line of the scope's life also goes to this file, capped (LogFile()).
  std::optional<std::filesystem::path> logFile;
  /// Error reports (errors.jsonl, crash handlers) go to this folder for the scope's life.
  std::optional<std::filesystem::path> errorReportsDir;
  /// The build's version the reports carry.
  std::string version;
};

/// The log file of the desktop game: $XDG_STATE_HOME/brickshot/brickshot.log (~/.local/state when
/// XDG_STATE_HOME is unset or not an absolute path); empty with no home folder.
std::filesystem::path LogFile();
/// Bytes past which the log file starts again (the lines before stay in brickshot.log.1).
inline constexpr std::uintmax_t kLogFileCap = 1024 * 1024;

class ServicesScope {
 public:
  explicit ServicesScope(ServicesSetup setup);
  /// Puts back, in reverse order, everything the scope changed: the clock and the random
  /// generator as they were, the previous store, settings, SDK, device and log echo.
  ~ServicesScope();
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;

  /// From now on guarded writes go nowhere, as after a crash: the store keeps what it held.
  void DiscardPreferenceWrites();

 private:
  std::unique_ptr<engine::AudioDevice> ownAudio_;
  engine::AudioDevice* previousAudio_ = nullptr;
  bool installedAudio_ = false;
  bool installedSdk_ = false;
  std::unique_ptr<engine::AdSdk> previousSdk_;
  bool installedCloud_ = false;
  std::unique_ptr<engine::CloudBackend> previousCloud_;
  bool installedGameServices_ = false;
  std::unique_ptr<engine::GameServicesPlatform> previousGameServices_;
  bool installedApple_ = false;
  std::unique_ptr<engine::AppleAuthProvider> previousApple_;
  bool installedOpener_ = false;
  bool installedPrefs_ = false;
  engine::PreferenceStore* previousPrefs_ = nullptr;
  std::unique_ptr<engine::PreferenceStore> discard_;
  std::optional<engine::Settings::Snapshot> previousSettings_;
  engine::Random::State previousRandom_;
  engine::detail::TimeState previousClock_;
  std::optional<bool> previousEcho_;
  std::optional<engine::LogLevel> previousConsoleLevel_;
  bool openedLogFile_ = false;
  std::unique_ptr<engine::diagnostics::ErrorReporter> reporter_;
};

}  // namespace app
