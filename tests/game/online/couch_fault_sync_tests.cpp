// Cloud sync against a fake CouchDB that serves whatever document the test gives it: a version at
// the top of 32 bits, documents the game cannot read, and a server that is down at start.
#include <gtest/gtest.h>

#include <climits>

#include "couch_game.h"
#include "fake_couch.h"
#include "game/online/api_manager.h"
#include "game/online/feedback.h"
#include "game/online/game_services.h"
#include "game/online/online_tuning.h"
#include "game/online/progress_version.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/json.h"

namespace couch_game {
namespace {

// Runs the real headless game against a FakeCouch and checks both ends: the document the server
// holds after a PUT and the values in PlayerSaves. Within a test the server and the store come
// first, then the services scope, then the game, so destruction in reverse order ends the game
// before what it talks to. Seconds advances the game's timers, while FramesUntil gives the network
// real time to answer. The delay below ends one second after the first upload is due.
constexpr float kFirstTick = online_tuning::kUploadFirstDelay + 1;

// Both arguments go in as raw JSON text, so the coins 150 make a number and "150" with its own
// quotes makes a string.
std::string Document(const std::string& updateId, const std::string& coins = "150") {
  return "{\"UserId\":\"alice\",\"UserName\":\"alice\",\"UpdateID\":" + updateId +
         ",\"HighScore\":7,\"Chests\":2,\"Coins\":" + coins + ",\"JsonInventory\":\"\"}";
}

// Text that does not parse comes back as a null value.
engine::Json Stored(const FakeCouch& server) { return engine::ParseJson(server.document().value_or("")).value_or(nullptr); }

// Searching backwards from position 0 can match only at the start of a line, so this is a prefix
// test.
bool SignInFailed() {
  for (const engine::LogLine& l : engine::Log::Lines())
    if (l.text.rfind("Cloud sign-in failed: ", 0) == 0) return true;
  return false;
}

TEST(CouchFaults, AServerDownAtStartIsAskedAgainAndSyncsOnceItIsUp) {
  FakeCouch server("alice", /*up=*/false);
  engine::InMemoryPreferenceStore prefs;
  app::ServicesScope scope(Settings(server.url(), "alice", "pw", &prefs));
  game_test::HeadlessGame game(7, &prefs);
  // The failure must be in the log before the server comes up; otherwise the first sign-in might
  // succeed and the retry would go untested.
  ASSERT_TRUE(FramesUntil(game, SignInFailed));
  EXPECT_TRUE(GameServices::uid.empty());
  server.Up();
  // Half a second past the first retry wait, so the second sign-in is due.
  game.Seconds(online_tuning::kSignInRetryFirst + 0.5f);
  ASSERT_TRUE(FramesUntil(game, [] { return APIManager::Instance->canUpload; }));
  EXPECT_EQ(GameServices::uid, "alice");
  PlayerSaves::SetInt("Coins", 40);
  game.Seconds(kFirstTick);
  ASSERT_TRUE(FramesUntil(game, [&] { return server.puts() == 1; }));
  EXPECT_EQ(Stored(server)["Coins"], 40);
}

TEST(CouchFaults, ADocumentTheGameCannotReadIsShownAndReplacedWhenThePlayerKeepsTheirs) {
  // The first body is valid JSON with one field of the wrong type, the second does not parse, and
  // the third holds INT_MAX, one more than the highest version the game uses.
  const std::pair<const char*, std::string> cases[] = {
      {"a string where a number belongs", Document("0", "\"150\"")},
      {"not JSON", "<html>upgrade in progress</html>"},
      {"a version past the top", Document(std::to_string(INT_MAX))},
  };
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    FakeCouch server("alice", /*up=*/true);
    server.SetDocument(body);
    engine::InMemoryPreferenceStore prefs;
    app::ServicesScope scope(Settings(server.url(), "alice", "pw", &prefs));
    // Local progress is stored before the game is built, so its first version check already finds
    // a save at version 2.
    PlayerSaves::SetInt("Coins", 11);
    PlayerSaves::SetInt("UpdateID", 2);
    game_test::HeadlessGame game(7, &prefs);
    Feedback& fb = *Feedback::Instance;
    ASSERT_TRUE(FramesUntil(game, [&] { return fb.DownloadWarningShown(); }));
    // With no readable cloud save there is no summary to show, and the download button must not
    // take a click.
    EXPECT_FALSE(fb.warning.cloud.has_value());
    EXPECT_FALSE(game.Click("BtnDownloadCloud"));
    ASSERT_TRUE(game.Click("BtnKeepLocal"));
    APIManager::Instance->OnApplicationPause(true);
    ASSERT_TRUE(FramesUntil(game, [] { return APIManager::Instance->canUpload; }));
    game.Seconds(kFirstTick);
    ASSERT_TRUE(FramesUntil(game, [&] { return server.puts() == 1; }));
    const engine::Json doc = Stored(server);
    EXPECT_EQ(doc["Coins"], 11);
    // The upload carries the version the device held before launch, 2, and nothing from the body
    // it replaces.
    EXPECT_EQ(doc["UpdateID"], 2);
    game.Quit();
  }
}

TEST(CouchFaults, AVersionAtTheTopStaysThereWithOneLine) {
  // The top is 2147483646, one below INT_MAX, so the second case starts one past it.
  constexpr int kTop = progress_version::kTop;
  struct Case {
    const char* name;
    std::optional<int> local;  // the stored local version; none: a fresh device
    int cloud;
  };
  // A fresh device takes a document at the top; an older build's store holds one past it.
  const Case cases[] = {{"document at the top", std::nullopt, kTop}, {"store past the top", INT_MAX, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCouch server("alice", /*up=*/true);
    server.SetDocument(Document(std::to_string(c.cloud)));
    engine::InMemoryPreferenceStore prefs;
    app::ServicesScope scope(Settings(server.url(), "alice", "pw", &prefs));
    if (c.local) PlayerSaves::SetInt("UpdateID", *c.local);
    game_test::HeadlessGame game(7, &prefs);
    APIManager& api = *APIManager::Instance;
    // The cases part here: the fresh device gets the warning, while the store past the top is
    // ahead of cloud version 5 and may upload.
    ASSERT_TRUE(FramesUntil(game, [&] { return api.canUpload || Feedback::Instance->DownloadWarningShown(); }));
    if (!c.local) {
      ASSERT_TRUE(game.Click("BtnDownloadCloud"));
      ASSERT_TRUE(FramesUntil(game, [] { return !Feedback::Instance->lastResult.empty(); }));
      EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), kTop);
      EXPECT_EQ(PlayerSaves::GetInt("Coins"), 150);
      api.OnApplicationPause(true);
      ASSERT_TRUE(FramesUntil(game, [&] { return api.canUpload; }));
    }
    PlayerSaves::SetInt("Coins", 12);
    game.Seconds(kFirstTick);
    // The server counts a PUT before the game has its answer, so the local version is settled only
    // once Uploading is false too.
    ASSERT_TRUE(FramesUntil(game, [&] { return server.puts() == 1 && !api.Uploading(); }));
    // A stored INT_MAX also goes out as the top, one lower than it was.
    EXPECT_EQ(Stored(server)["UpdateID"], kTop);
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), kTop);
    // Only the device that arrives at the top by download logs the line, once; the one that
    // started past it logs none.
    EXPECT_EQ(engine::Log::Count("cloud: the progress version reached its top, 2147483646, and stays there: devices at the "
                                 "top count as level with each other"),
              c.local ? 0u : 1u);
    game.Quit();
  }
}

}  // namespace
}  // namespace couch_game
