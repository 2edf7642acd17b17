// The services scope: what it installs, that it puts back what was there, nested scopes, and the
// crash-like cut of the preference store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/services/services_scope.h"
#include "game/persistence/player_saves.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/diagnostics/error_report.h"
#include "platform/services/ads/ad_service.h"
#include "platform/services/ads/fake_ad_sdk.h"
#include "platform/services/cloud/cloud_service.h"
#include "platform/services/game_services/local_game_services.h"
#include "platform/services/links/url_opener.h"
#include "platform/storage/in_memory_preference_store.h"

namespace {

// Opens nothing and counts the calls, so a test can tell whether a link reached this opener or
// another one.
class CountingOpener : public engine::UrlOpener {
 public:
  bool Open(const std::string&) override {
    ++opened;
    return true;
  }
  int opened = 0;
};

// Sets up outer state by hand, covers it with a scope, and checks it again after the block. Inside
// and outside values differ, so a value left behind by the scope shows up.
TEST(ServicesScopeTest, InstallsEverythingAndPutsBackWhatWasThere) {
  engine::InMemoryPreferenceStore outerStore, store;
  engine::NullAudioDevice device;
  CountingOpener opener;
  engine::Settings::Set("scope-test", "before");
  engine::Random::Seed(5);
  // Peeks at the next random number: the state is saved, one number drawn and the state restored,
  // so the sequence still stands before that number when the scope opens.
  const std::uint64_t nextBefore = [] {
    const engine::Random::State s = engine::Random::SaveState();
    const std::uint64_t v = engine::Random::NextU64();
    engine::Random::RestoreState(s);
    return v;
  }();
  engine::Time::SetTimeScale(0.5f);
  PlayerSaves::UseStore(&outerStore);
  engine::Log::Info("a line from before");
  {
    app::ServicesSetup s;
    s.audio = &device;
    auto sdk = std::make_unique<engine::FakeAdSdk>();
    // The raw pointer is taken before ownership moves into the setup, since sdk is null after the
    // move; it serves only to compare identity.
    engine::AdSdk* fake = sdk.get();
    s.adSdk = std::move(sdk);
    s.linkOpener = &opener;
    s.prefs = &store;
    s.settings["scope-test"] = "inside";
    s.seed = 11;
    s.clearLog = true;
    s.logEcho = false;
    app::ServicesScope scope(std::move(s));

    EXPECT_EQ(engine::AudioDevice::Current(), &device);
    EXPECT_EQ(&engine::AdService::Get(), fake);
    EXPECT_TRUE(engine::OpenUrl("https://example.org/"));
    EXPECT_EQ(opener.opened, 1);
    PlayerSaves::SetInt("Coins", 3);
    EXPECT_EQ(store.GetInt("Coins", 0), 3);
    EXPECT_EQ(engine::Settings::GetOr("scope-test", ""), "inside");
    EXPECT_FALSE(engine::Log::Contains("a line from before"));
    EXPECT_FALSE(engine::Log::Echo());
    // These two changes bypass the setup: the time scale goes from 0.5 to 4 and one number is
    // drawn from the scope's own sequence. Closing the scope must undo both.
    engine::Time::SetTimeScale(4);
    engine::Random::NextU64();
  }
  EXPECT_EQ(engine::AudioDevice::Current(), nullptr);
  EXPECT_EQ(engine::AdService::Installed(), nullptr);
  EXPECT_EQ(PlayerSaves::InstalledStore(), &outerStore);
  EXPECT_EQ(engine::Settings::GetOr("scope-test", ""), "before");
  EXPECT_TRUE(engine::Log::Echo());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_EQ(engine::Random::NextU64(), nextBefore) << "the sequence the scope interrupted goes on";
  engine::OpenUrl("https://example.org/");
  EXPECT_EQ(opener.opened, 1) << "the default opener is back";

  // The state is global to the process, so it is reset for the tests that follow. The store must
  // be detached here because outerStore is destroyed when this function returns.
  PlayerSaves::UseStore(nullptr);
  engine::Settings::Unset("scope-test");
  engine::Time::SetTimeScale(1);
}

// Three scopes: an outer one with a device and a store, an inner one given only a setting and the
// null-audio wish, and one opened with no current device.
TEST(ServicesScopeTest, AnInnerScopeKeepsWhatItWasNotGivenAndPutsBackOnlyItsOwn) {
  engine::InMemoryPreferenceStore store;
  engine::NullAudioDevice device;
  app::ServicesSetup outer;
  outer.audio = &device;
  outer.prefs = &store;
  app::ServicesScope outerScope(std::move(outer));
  {
    app::ServicesSetup inner;
    inner.nullAudio = true;  // a device is current already: it stays
    inner.settings["dev-keys"] = "1";
    app::ServicesScope innerScope(std::move(inner));
    EXPECT_EQ(engine::AudioDevice::Current(), &device);
    EXPECT_EQ(PlayerSaves::InstalledStore(), &store);
    EXPECT_TRUE(engine::Settings::DevKeysEnabled());
  }
  EXPECT_EQ(engine::AudioDevice::Current(), &device);
  EXPECT_EQ(PlayerSaves::InstalledStore(), &store);
  EXPECT_FALSE(engine::Settings::DevKeysEnabled());
  {
    app::ServicesSetup none;
    none.nullAudio = true;
    // Cleared before the scope is built, because the null-audio wish brings in a device only when
    // none is current.
    engine::AudioDevice::SetCurrent(nullptr);
    app::ServicesScope own(std::move(none));
    ASSERT_NE(engine::AudioDevice::Current(), nullptr);
    EXPECT_STREQ(engine::AudioDevice::Current()->name(), "null");
  }
  // Null, not the outer scope's device: closing puts back what was current when that scope opened,
  // and that had been cleared by hand.
  EXPECT_EQ(engine::AudioDevice::Current(), nullptr);
}

// Coins is written as 1 before the cut and as 2 after it, so the store must still hold 1.
// CheckPoint is first written after the cut and must not exist at all.
TEST(ServicesScopeTest, AfterTheCutGuardedWritesReachNoStore) {
  engine::InMemoryPreferenceStore store;
  {
    app::ServicesSetup s;
    s.prefs = &store;
    app::ServicesScope scope(std::move(s));
    PlayerSaves::SetInt("Coins", 1);
    scope.DiscardPreferenceWrites();
    PlayerSaves::SetInt("Coins", 2);
    PlayerSaves::SetInt("CheckPoint", 9);
  }
  EXPECT_EQ(store.GetInt("Coins", 0), 1);
  EXPECT_FALSE(store.HasKey("CheckPoint"));
  EXPECT_EQ(PlayerSaves::InstalledStore(), nullptr);
}

}  // namespace

// A password kept in a file is scrubbed from error reports as the password setting is: a cloud
// error that quotes it must not carry it into errors.jsonl.
TEST(ServicesScopeTest, ThePasswordFilesTextNeverReachesAnErrorReport) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "scope-password-file";
  // An error file left by an earlier run could satisfy the search below, so the folder starts
  // empty.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // scope reads it. The line break is not part of the password: the logged error quotes it without
  // one and must still be scrubbed.
  std::ofstream(dir / "pw") << "file-pw-4711\n";
  {
    engine::InMemoryPreferenceStore store;
    app::ServicesSetup s;
    s.prefs = &store;
    s.errorReportsDir = dir;
    s.logEcho = false;
    s.settings["cloud-password-file"] = (dir / "pw").string();
    app::ServicesScope scope(std::move(s));
    engine::Log::Error("cloud: the peer said no to file-pw-4711");
  }
  std::ifstream in(dir / engine::diagnostics::kErrorsFileName);
  const std::string reports((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Finding the masked line proves the error was reported; without that, the password's absence
  // below would also hold for an empty file.
  EXPECT_NE(reports.find("the peer said no to ***"), std::string::npos) << reports;
  EXPECT_EQ(reports.find("file-pw-4711"), std::string::npos) << reports;
}

// A password in a file others on this machine can read is refused with one line naming the file,
// as ssh refuses such a key: in the password file, or in the settings file that holds it.
TEST(ServicesScopeTest, ACloudPasswordOthersCanReadIsRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("brickshot-pw-scope-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* what;
    bool inSettingsFile;
    fs::perms mode;
    bool refused;
  };
  // Read and write for the owner is mode 0600; the cases add to it, giving 0604 for others, 0640
  // for the group and 0644 for both.
  const fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
  const Case cases[] = {
      {"password file for its owner alone", false, own, false},
      {"password file others read", false, own | fs::perms::others_read, true},
      {"password file the group reads", false, own | fs::perms::group_read, true},
      {"settings file for its owner alone", true, own, false},
      {"settings file others read", true, own | fs::perms::group_read | fs::perms::others_read, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / (c.inSettingsFile ? "settings.ini" : "password");
    std::ofstream(file) << (c.inSettingsFile ? "cloud-password = pw-in-a-file\n" : "pw-in-a-file\n");
    // Set explicitly after writing, since the mode of a newly created file depends on the
    // process's umask.
    fs::permissions(file, c.mode);
    app::ServicesSetup s;
    // The password cases share one path, so a refusal kept from the second case would be counted
    // again in the third, giving 2 lines instead of 1.
    s.clearLog = true;
    s.onlineFromSettings = true;
    s.settings["cloud"] = "couchdb";
    s.settings["cloud-url"] = "https://couch.example.invalid";
    s.settings["cloud-user"] = "ana";
    if (c.inSettingsFile) s.settingsFiles.push_back(file.string());
    else s.settings["cloud-password-file"] = file.string();
    app::ServicesScope scope(std::move(s));
    // A refused password leaves the cloud service off altogether, even though its address and user
    // are set.
    EXPECT_EQ(std::string(engine::CloudService::Get().Kind()), c.refused ? "off" : "couchdb");
    int lines = 0;
    for (const engine::LogLine& l : engine::Log::Lines()) {
      // Checked on every line in every case: neither a refusal nor a normal start may quote the
      // password. Only lines that hold both the complaint and this file's path are counted.
      EXPECT_EQ(l.text.find("pw-in-a-file"), std::string::npos) << l.text;
      if (l.text.find("are too open") != std::string::npos && l.text.find(file.string()) != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, c.refused ? 1 : 0);
    EXPECT_EQ(engine::LocalProfile().uid, "ana") << "with no player-name, the cloud account names the player";
    fs::remove(file);
  }
  fs::remove_all(dir);
}
