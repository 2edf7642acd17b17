/*
 * Swaps a set of process-wide services for those in one setup struct, remembers what each
 * replaced, and swaps them back on destruction. The constructor prepares the log first so that
 * later warnings land in it, then the settings, then what is built from them: console level, error
 * reports, cloud and game services. An installed flag or a filled optional marks a change, and the
 * destructor undoes service changes by those marks, while clock and random state are restored
 * unconditionally. Nested scopes must end in the reverse of the order they began, since each puts
 * back what it found.
 */
#include "app/services/services_scope.h"

#include <cstdlib>
#include <utility>

#include "app/settings/setting_table.h"
#include "game/persistence/player_saves.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/diagnostics/error_report.h"
#include "platform/services/ads/ad_service.h"
#include "platform/services/cloud/cloud_service.h"
#include "platform/services/cloud/open_cloud.h"
#include "platform/services/game_services/game_services_service.h"
#include "platform/services/game_services/local_game_services.h"
#include "platform/services/links/url_opener.h"
#include "platform/storage/in_memory_preference_store.h"

namespace app {

std::filesystem::path LogFile() {
  // Stays empty when neither variable is usable. With XDG_STATE_HOME=state (relative) and
  // HOME=/home/u the result is /home/u/.local/state/brickshot/brickshot.log.
  std::filesystem::path state;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) state = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) state = std::filesystem::path(home) / ".local" / "state";
  // Appending to an empty path would give a relative one, and the log would land in the working
  // directory.
  return state.empty() ? state : state / "brickshot" / "brickshot.log";
}

ServicesScope::ServicesScope(ServicesSetup setup)
    : previousRandom_(engine::Random::SaveState()), previousClock_(engine::Time::SaveState()) {
  if (setup.logEcho) {
    previousEcho_ = engine::Log::Echo();
    engine::Log::SetEcho(*setup.logEcho);
  }
  // Cleared before the file is opened, so the warning of a failed open survives in the fresh log.
  if (setup.clearLog) engine::Log::Clear();
  if (setup.logFile) {
    std::string why;
    openedLogFile_ = engine::Log::OpenFile(*setup.logFile, kLogFileCap, &why);
    if (!openedLogFile_) engine::Log::Warning("log: " + why + "; the log is kept in memory only");
  }

  if (!setup.settingsFiles.empty() || !setup.settings.empty()) {
    // The snapshot must precede the first Set, or the destructor would put this scope's own values
    // back.
    previousSettings_ = engine::Settings::All();
    for (const auto& [key, value] : setup.settings) engine::Settings::Set(key, value);
    for (const std::string& file : setup.settingsFiles) engine::Settings::LoadFile(file, SettingKind);
  }
  if (setup.consoleLevelFromSettings) {
    previousConsoleLevel_ = engine::Log::ConsoleLevel();
    // Stands when the setting is missing or its name does not parse; only the second case warns.
    engine::LogLevel level = engine::LogLevel::Warning;
    if (const auto name = engine::Settings::Get("log-level")) {
      if (const auto parsed = engine::Log::ParseLevel(*name)) level = *parsed;
      else
        engine::Log::Warning("settings: log-level (" + engine::Settings::Origin("log-level").value_or("?") +
                             ") wants error, warning or info, not '" + *name + "'; using warning");
    }
    engine::Log::SetConsoleLevel(level);
  }

  if (setup.errorReportsDir) {
    engine::diagnostics::ErrorReporterOptions o;
    o.dataDir = *setup.errorReportsDir;
    o.version = setup.version;
    reporter_ = std::make_unique<engine::diagnostics::ErrorReporter>(std::move(o));
    // Runs after the settings are loaded, because the secret values to register are read from
    // them.
    for (const SettingInfo& s : SettingTable())
      if (s.secret)
        if (auto v = engine::Settings::Get(std::string(s.key))) engine::diagnostics::AddSecret(*v);
    // The password file's text is as secret as the setting it stands in for.
    if (auto password = engine::CloudPasswordText()) engine::diagnostics::AddSecret(*password);
  }

  previousAudio_ = engine::AudioDevice::Current();
  if (!setup.audio && !previousAudio_ && setup.nullAudio) {
    ownAudio_ = std::make_unique<engine::NullAudioDevice>();
    setup.audio = ownAudio_.get();
  }
  // A device that is already current is not marked as installed, so the destructor leaves it
  // alone.
  if (setup.audio && setup.audio != previousAudio_) {
    engine::AudioDevice::SetCurrent(setup.audio);
    installedAudio_ = true;
  }

  if (setup.adSdk) {
    previousSdk_ = engine::AdService::Install(std::move(setup.adSdk));
    installedSdk_ = true;
  }
  // Only fills gaps in the setup; the blocks below install the result just as if the caller had
  // supplied it.
  if (setup.onlineFromSettings) {
    const engine::CloudUser profile = engine::LocalProfile();
    if (!setup.cloud && !engine::CloudService::Installed())
      setup.cloud = engine::OpenCloud(profile, setup.onlineInMemory, setup.onlineInline);
    if (!setup.gameServices && !engine::GameServicesService::Installed())
      setup.gameServices = std::make_unique<engine::LocalGameServices>(profile, engine::LocalGameServices::ModeFromSettings());
  }
  if (setup.cloud) {
    previousCloud_ = engine::CloudService::Install(std::move(setup.cloud));
    installedCloud_ = true;
  }
  if (setup.gameServices) {
    previousGameServices_ = engine::GameServicesService::Install(std::move(setup.gameServices));
    installedGameServices_ = true;
  }
  if (setup.appleAuth) {
    previousApple_ = engine::AppleAuthService::Install(std::move(setup.appleAuth));
    installedApple_ = true;
  }
  if (setup.linkOpener) {
    engine::SetUrlOpener(setup.linkOpener);
    installedOpener_ = true;
  }
  if (setup.prefs) {
    previousPrefs_ = PlayerSaves::InstalledStore();
    PlayerSaves::UseStore(setup.prefs);
    installedPrefs_ = true;
  }
  // Seeded last, so random numbers drawn during the installs above cannot shift the sequence.
  if (setup.seed) engine::Random::Seed(*setup.seed);
}

// Flags, not null tests, guard the service steps: the previous service may have been null, and
// null must then be put back.
ServicesScope::~ServicesScope() {
  reporter_.reset();
  engine::Time::RestoreState(previousClock_);
  engine::Random::RestoreState(previousRandom_);
  if (installedPrefs_) PlayerSaves::UseStore(previousPrefs_);
  if (installedOpener_) engine::SetUrlOpener(nullptr);
  if (installedApple_) engine::AppleAuthService::Install(std::move(previousApple_));
  // The game services first: they reach the cloud while they work.
  if (installedGameServices_) engine::GameServicesService::Install(std::move(previousGameServices_));
  if (installedCloud_) engine::CloudService::Install(std::move(previousCloud_));
  if (installedSdk_) engine::AdService::Install(std::move(previousSdk_));
  // The scope's own null device is a member, freed only after this body, so the current pointer
  // never refers to a destroyed device.
  if (installedAudio_) engine::AudioDevice::SetCurrent(previousAudio_);
  if (previousSettings_) engine::Settings::ReplaceAll(std::move(*previousSettings_));
  if (previousConsoleLevel_) engine::Log::SetConsoleLevel(*previousConsoleLevel_);
  if (previousEcho_) engine::Log::SetEcho(*previousEcho_);
  // Closed last, so lines logged during the steps above can still reach the file.
  if (openedLogFile_) engine::Log::CloseFile();
}

// Needs a store installed by this scope; otherwise the check fails and nothing changes. Later
// reads through PlayerSaves also go to the replacement, and the destructor still puts back the
// store from before the scope.
void ServicesScope::DiscardPreferenceWrites() {
  if (!ENGINE_CHECK(installedPrefs_, "ServicesScope: no store of this scope to cut off")) return;
  discard_ = std::make_unique<engine::InMemoryPreferenceStore>();
  PlayerSaves::UseStore(discard_.get());
}

}  // namespace app
