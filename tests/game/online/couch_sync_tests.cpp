// Cloud sync on pouchdb-server, device by device as a player plays them: a fresh second device
// level with the cloud is warned and shown both saves, one upload is in flight at a time, and the
// upload started at quit lands before the cloud is torn down.
#include <gtest/gtest.h>

#include "../../platform/services/cloud/cloud_wait.h"
#include "../../platform/services/cloud/pouch_server.h"
#include "couch_game.h"
#include "game/online/api_manager.h"
#include "game/online/feedback.h"
#include "game/online/game_services.h"
#include "game/online/online_tuning.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/services/cloud/couchdb_setup.h"
#include "platform/storage/in_memory_preference_store.h"

namespace couch_game {
namespace {

using cloud_test::PouchServer;
constexpr float kFirstTick = online_tuning::kUploadFirstDelay + 1;

// A player of this test alone, on the process's server.
std::string NewPlayer(const std::string& name) {
  PouchServer& server = PouchServer::Get();
  if (!server.error.empty()) return server.error;
  engine::CouchDbAdmin admin;
  admin.url = server.url;
  admin.user = PouchServer::kAdmin;
  admin.password = PouchServer::kAdminPassword;
  const engine::CouchDbToolResult added = engine::AddCouchDbPlayer(admin, name, name + "-pw");
  return added.ok ? std::string() : added.error;
}

engine::Json Progress(const std::string& name) {
  engine::CouchDbConfig c;
  c.url = PouchServer::Get().url;
  c.user = name;
  c.password = name + "-pw";
  engine::CouchDbCloud reader(c);
  auto r = cloud_test::Await<engine::CloudReadResult>([&](auto done) { reader.ReadDocument("users", name, done); });
  return r && r->status == engine::CloudStatus::Ok ? r->document : engine::Json();
}

// One run of the game as `name` on `prefs`; `play` acts while it runs, and the app quits after.
template <class Play>
void PlayOn(const std::string& name, engine::InMemoryPreferenceStore& prefs, Play play) {
  app::ServicesScope scope(Settings(PouchServer::Get().url, name, name + "-pw", &prefs));
  game_test::HeadlessGame game(7, &prefs);
  ASSERT_TRUE(FramesUntil(game, [] { return APIManager::Instance->canUpload || Feedback::Instance->DownloadWarningShown(); }));
  play(game);
  game.Quit();
}

TEST(CouchSync, AFreshSecondDeviceLevelWithTheCloudIsWarnedWithBothSavesAndTakesThem) {
  ASSERT_EQ(NewPlayer("dana"), "");
  engine::InMemoryPreferenceStore first, second;
  PlayOn("dana", first, [](game_test::HeadlessGame& game) {
    ASSERT_TRUE(APIManager::Instance->canUpload);
    PlayerSaves::SetInt("Coins", 100);
    PlayerSaves::SetInt("HighScore", 12);
    game.Seconds(kFirstTick);
    ASSERT_TRUE(FramesUntil(game, [] { return !PlayerSaves::HasKey("NeedUpload"); }));
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 1);
  });
  ASSERT_EQ(Progress("dana")["UpdateID"], 0) << "the cloud is at version 0, as a fresh device is";

  PlayOn("dana", second, [](game_test::HeadlessGame& game) {
    Feedback& fb = *Feedback::Instance;
    ASSERT_TRUE(fb.DownloadWarningShown());
    EXPECT_FALSE(APIManager::Instance->canUpload) << "nothing of this device's goes over the first one's";
    EXPECT_EQ(fb.warning.thisDevice, (SaveSummary{1, 0, 0}));
    EXPECT_EQ(fb.warning.cloud, (SaveSummary{12, 100, 0}));
    ASSERT_TRUE(game.Click("BtnDownloadCloud"));
    ASSERT_TRUE(FramesUntil(game, [&] { return !fb.lastResult.empty(); }));
    EXPECT_EQ(fb.lastResult, "Success");
    EXPECT_EQ(PlayerSaves::GetInt("Coins"), 100);
    EXPECT_EQ(PlayerSaves::GetInt("HighScore"), 12);
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 1);
  });
  EXPECT_EQ(Progress("dana")["Coins"], 100);
}

TEST(CouchSync, OneUploadIsInFlightAtATimeAndTheOneStartedAtQuitLands) {
  ASSERT_EQ(NewPlayer("erin"), "");
  engine::InMemoryPreferenceStore prefs;
  PlayOn("erin", prefs, [](game_test::HeadlessGame& game) {
    APIManager& api = *APIManager::Instance;
    ASSERT_TRUE(api.canUpload);
    engine::Log::Clear();
    PlayerSaves::SetInt("Coins", 5);
    api.OnApplicationPause(true);
    PlayerSaves::SetInt("Coins", 6);  // after the document left
    for (int i = 0; i < 4; ++i) api.OnApplicationPause(i % 2 == 0);
    EXPECT_EQ(engine::Log::Count("Starting Upload"), 1u);
    ASSERT_TRUE(FramesUntil(game, [&] { return !api.Uploading(); }));
    EXPECT_EQ(engine::Log::Count("Starting Upload"), 2u) << "the calls on its way made one more, after it";
    EXPECT_EQ(Progress("erin")["UpdateID"], 1) << "the second carries the version the first left";
    EXPECT_EQ(Progress("erin")["Coins"], 6);
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 2);
    EXPECT_FALSE(PlayerSaves::HasKey("NeedUpload"));
    PlayerSaves::SetInt("Coins", 9);  // then the app quits at once
  });
  EXPECT_EQ(Progress("erin")["Coins"], 9);
  EXPECT_EQ(Progress("erin")["UpdateID"], 2);
  EXPECT_EQ(prefs.GetInt("UpdateID", -1), 3);
  EXPECT_FALSE(prefs.HasKey("NeedUpload"));
}

}  // namespace
}  // namespace couch_game
