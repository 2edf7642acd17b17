// Whole game sessions on CouchDB: signed in with the settings' account, synced, and nothing of
// the password or the session cookie in the log; and a server that stalls or fails, which costs
// the game neither a frame nor a value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <cstdlib>
#include <thread>

#include "../../../game/game_fixture.h"
#include "cloud_wait.h"
#include "fault_server.h"
#include "game/online/api_manager.h"
#include "game/online/game_services.h"
#include "platform/core/log.h"
#include "platform/services/cloud/couchdb_cloud.h"
#include "pouch_server.h"

namespace cloud_test {
namespace {

// Frames until `done` holds, giving the network real time between them.
bool FramesUntil(game_test::HeadlessGame& game, const std::function<bool()>& done) {
  // The limit is real time, not game time. The condition is tested before the clock, so one that
  // already holds runs no frame, and one that comes true in the last frame still counts.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// No password is set here: each test adds its own, one through a file and one as a plain setting.
// The store passed in must be the one the game gets too, so that services and game see the same
// values. The log is to start empty because both tests search all of it.
app::ServicesSetup CouchSettings(const std::string& url, engine::PreferenceStore* prefs) {
  app::ServicesSetup s;
  s.clearLog = true;
  s.prefs = prefs;
  s.settings["cloud"] = "couchdb";
  s.settings["cloud-url"] = url;
  s.settings["cloud-user"] = PouchServer::kAlice;
  s.settings["player-name"] = "Alice";
  return s;
}

TEST(CouchDbSession, ASyncedSessionLogsNoPasswordAndNoCookie) {
  PouchServer& server = PouchServer::Get();
  ASSERT_EQ(server.error, "");
  // The process id in the name keeps test runs that go on at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("brickshot-pw-" + std::to_string(::getpid()));
  // The stream is a temporary, closed at the end of this statement, so the whole line is on disk
  // before the settings point to the file.
  std::ofstream(file) << PouchServer::kAlicePassword << "\n";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  engine::InMemoryPreferenceStore prefs;
  app::ServicesSetup s = CouchSettings(server.url, &prefs);
  s.settings["cloud-password-file"] = file.string();
  // Declared after the preference store, so it is destroyed first and the store outlives the
  // services that hold a pointer to it.
  app::ServicesScope scope(std::move(s));
  {
    game_test::HeadlessGame game(7, &prefs);
    ASSERT_TRUE(FramesUntil(game, [] { return APIManager::Instance->canUpload; })) << "no passing version check";
    EXPECT_EQ(GameServices::uid, "alice");
    PlayerSaves::SetInt("Coins", 77);
    game.Seconds(31);
    // The sign of a finished upload is that the key is gone, not that it has some value. The 31
    // seconds before this are game time; the wait here gives the network real time to answer.
    ASSERT_TRUE(FramesUntil(game, [] { return !PlayerSaves::HasKey("NeedUpload"); })) << "no upload";
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 1);
    game.Quit();
  }
  std::filesystem::remove(file);

  // A second client reads the document straight from the server, so the checks below show what
  // arrived there and not what the game holds locally.
  engine::CouchDbConfig c;
  c.url = server.url;
  c.user = PouchServer::kAlice;
  c.password = PouchServer::kAlicePassword;
  engine::CouchDbCloud reader(c);
  auto doc = Await<engine::CloudReadResult>([&](auto done) { reader.ReadDocument("users", "alice", done); });
  ASSERT_EQ(doc->status, engine::CloudStatus::Ok);
  EXPECT_EQ(doc->document.size(), 7u);
  EXPECT_EQ(doc->document["Coins"], 77);
  EXPECT_EQ(doc->document["UserName"], "Alice");

  // "YWxpY2U6" is how every session cookie of alice's begins (base64 of "alice:").
  for (const engine::LogLine& line : engine::Log::Lines()) {
    EXPECT_EQ(line.text.find(PouchServer::kAlicePassword), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("AuthSession"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("YWxpY2U6"), std::string::npos) << line.text;
  }
  // This line must be present, which also shows that the searches above went through the log of a
  // session that did upload, not through an empty one.
  EXPECT_TRUE(engine::Log::Contains("Added data to the document in the users collection"));
}

TEST(CouchDbSession, AServerThatStallsOrFailsCostsNoFrameAndNoValue) {
  // Status 0 is the server that stalls; the other two answer with an error.
  for (int status : {0, 500, 401}) {
    SCOPED_TRACE(status);
    FaultServer server(status, "{}");
    engine::InMemoryPreferenceStore prefs;
    app::ServicesSetup s = CouchSettings(server.url(), &prefs);
    s.settings["cloud-password"] = "pw";
    // Ten minutes is longer than any wait in this test, so in the stall round the sign-in is still
    // unanswered when the values are checked.
    s.settings["cloud-timeout-ms"] = "600000";
    app::ServicesScope scope(std::move(s));
    PlayerSaves::SetInt("Coins", 50);
    PlayerSaves::SetInt("UpdateID", 2);
    game_test::HeadlessGame game(7, &prefs);
    // The menu plays on while the sign-in waits (a stall holds it for ten minutes).
    ASSERT_TRUE(FramesUntil(game, [&] { return server.requests() >= 1; }));
    ASSERT_TRUE(game.EnterGame());
    // A stalled sign-in has not failed yet, so there is a log line to wait for just in the rounds
    // with a real status.
    if (status) {
      ASSERT_TRUE(FramesUntil(game, [] {
        return engine::Log::Lines().size() > 0 && [] {
          // rfind with position 0 can match at the start of the line alone, which makes it a
          // prefix test.
          for (const auto& l : engine::Log::Lines())
            if (l.text.rfind("Cloud sign-in failed: ", 0) == 0) return true;
          return false;
        }();
      }));
    }
    // Without a sign-in there is no user id and uploading stays off, and the local values are
    // still the 50 and 2 set before the game started.
    EXPECT_TRUE(GameServices::uid.empty());
    EXPECT_FALSE(APIManager::Instance->canUpload);
    EXPECT_EQ(PlayerSaves::GetInt("Coins"), 50);
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 2);
  }
}

}  // namespace
}  // namespace cloud_test

namespace cloud_test {
namespace {

// The tool as an operator runs it, secrets in the environment only.
int RunTool(const std::string& args, const std::string& env) {
  // The assignments in front of the program hold for this one command. Input comes from /dev/null,
  // so the tool finds no terminal to ask for a password on. The arguments reach the shell unquoted
  // and must be plain words.
  const std::string cmd = "BRICKSHOT_CLOUD_ADMIN_USER=" + std::string(PouchServer::kAdmin) + " " + env + " " + BRICKSHOT_BIN +
                          " cloud " + args + " </dev/null >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  // -1 marks a run that did not exit normally, which keeps it apart from the exit codes 0, 1 and 2
  // the test expects.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(CloudTool, SetsUpTheServerAndAddsAPlayerWhoThenSyncs) {
  PouchServer& server = PouchServer::Get();
  ASSERT_EQ(server.error, "");
  const std::string admin = "BRICKSHOT_CLOUD_ADMIN_PASSWORD=" + std::string(PouchServer::kAdminPassword);
  // Exit code 0 is a completed set-up. The same command with a wrong admin password has to give 1,
  // and a password given as a switch gives 2 further down.
  EXPECT_EQ(RunTool("setup --url " + server.url, admin), 0);
  EXPECT_EQ(RunTool("setup --url " + server.url, "BRICKSHOT_CLOUD_ADMIN_PASSWORD=not-the-admin-pw"), 1);

  EXPECT_EQ(RunTool("add-player carol --url " + server.url, admin + " BRICKSHOT_CLOUD_PLAYER_PASSWORD=carol-test-pw"), 0);
  EXPECT_EQ(RunTool("add-player erin --url " + server.url, admin), 1) << "no password and no terminal to ask on";
  EXPECT_EQ(RunTool("add-player erin --password erin-pw --url " + server.url, admin), 2) << "a password is never a switch";

  engine::CouchDbConfig c;
  c.url = server.url;
  c.user = "carol";
  c.password = "carol-test-pw";
  engine::CouchDbCloud carol(c);
  const engine::Json doc = {{"UpdateID", 0}, {"Coins", 3}};
  // The new account's first request is a write, with no sign-in call before it, and it lands in a
  // database that add-player has to have prepared.
  auto w = Await<engine::CloudWriteResult>([&](auto done) { carol.WriteDocument("users", "carol", doc, done); });
  ASSERT_EQ(w->status, engine::CloudStatus::Ok) << w->error;
  auto r = Await<engine::CloudReadResult>([&](auto done) { carol.ReadDocument("users", "carol", done); });
  EXPECT_EQ(r->document, doc);
  c.user = "erin";
  engine::CouchDbCloud erin(c);
  auto none = Await<engine::CloudSignInResult>([&](auto done) { erin.SignInWithGameServicesCode("x", done); });
  EXPECT_EQ(none->status, engine::CloudStatus::Failed) << "the refused runs made no account";
}

}  // namespace
}  // namespace cloud_test
