// Two data folders of one player on one machine: the embedded cloud store in their shared
// folder makes them two devices of the same player.
#include <filesystem>

#include "game/collection/select_item.h"
#include "game/online/online_tuning.h"
#include "online_fixture.h"
#include "platform/services/cloud/embedded_cloud.h"
#include "platform/services/game_services/local_game_services.h"

namespace online_test {
namespace {

// Plays several devices of one player by running the game once per preference store while all runs
// share one embedded cloud folder. Each run builds its services and scene, checks the sign-in,
// hands control to the test's lambda and tears everything down, so progress passes between runs
// through the shared folder alone. The order of the runs matters: the first fills the cloud, the
// second downloads without uploading, the third overwrites the document, and the last reads what
// the third left.
class TwoDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_ = std::filesystem::temp_directory_path() / ("brickshot-devices-" + std::to_string(::getpid()));
    std::filesystem::remove_all(shared_);
  }
  void TearDown() override { std::filesystem::remove_all(shared_); }

  // One run of the game on `prefs` with the shared store; `play` acts while it runs.
  template <class Play>
  void Run(engine::InMemoryPreferenceStore& prefs, Play play) {
    app::ServicesSetup s;
    s.clearLog = true;
    const engine::CloudUser me{"ana", "Ana"};
    s.cloud = std::make_unique<engine::EmbeddedCloud>(shared_, me, engine::EmbeddedCloud::Threading::Inline);
    s.gameServices = std::make_unique<engine::LocalGameServices>(me, engine::LocalGameServices::Mode::SignedIn);
    s.prefs = &prefs;
    // Created before the game and therefore destroyed after it, so the scene never outlives its
    // services.
    app::ServicesScope scope(std::move(s));
    game_test::HeadlessGame game(7, &prefs);
    game.Frames(3);
    // A failed assertion returns from Run alone: the lambda is skipped, but the test goes on with
    // its next run.
    ASSERT_EQ(GameServices::uid, "ana");
    play(game);
  }

  std::filesystem::path shared_;
};

TEST_F(TwoDevicesTest, TheSecondDeviceTakesOrKeepsTheFirstOnesProgress) {
  constexpr float kTick = online_tuning::kUploadRepeatRate;
  engine::InMemoryPreferenceStore first;
  Run(first, [&](game_test::HeadlessGame& game) {
    ASSERT_TRUE(APIManager::Instance->canUpload);
    // The first upload waits for the longer start-up span, later ones for one repeat period each.
    float wait = online_tuning::kUploadFirstDelay + 1;
    // The documents carry versions 0, 1 and 2, and the device ends at 3. The upload after the
    // inventory change sends 3 and leaves 4.
    for (int coins : {100, 200, 300}) {  // three uploads: the document reaches "UpdateID" 2
      PlayerSaves::SetInt("Coins", coins);
      game.Seconds(wait);
      wait = kTick;
    }
    PlayerSaves::SetInt("HighScore", 33);
    PlayerSaves::SetInt("Chests", 4);
    SelectItem& si = *SelectItem::instance;
    si.inventory.prefab_Tier2[1]->levelChoosed = 1;  // a kind won from a chest
    // The taker must still end up with this kind at level 1 or higher, which shows that the tier-4
    // unlock also applies to a downloaded inventory.
    si.inventory.prefab_Tier4[0]->levelChoosed = 0;  // as an older record would hold it
    si.SaveInventory();
    game.Seconds(kTick);
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 4);
  });

  engine::InMemoryPreferenceStore taker;
  Run(taker, [&](game_test::HeadlessGame& game) {
    ASSERT_TRUE(Feedback::Instance->DownloadWarningShown());
    // The version inside the document, one less than the 4 the first device now holds.
    EXPECT_EQ(APIManager::Instance->updateIDcloud, 3);
    ASSERT_TRUE(game.Click("BtnDownloadCloud"));
    game.Frames(2);
    EXPECT_EQ(Feedback::Instance->lastResult, "Success");
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 4);
    EXPECT_EQ(PlayerSaves::GetInt("HighScore"), 33);
    EXPECT_EQ(PlayerSaves::GetInt("Coins"), 300);
    EXPECT_EQ(PlayerSaves::GetInt("Chests"), 4);
    const Inventory& inv = SelectItem::instance->inventory;
    EXPECT_EQ(inv.prefab_Tier2[1]->levelChoosed, 1) << "the first device's inventory is the live one";
    for (const TypeBallRef& kind : inv.prefab_Tier4) EXPECT_GE(kind->levelChoosed, 1) << kind->ID;
    // Checks the saved text as well as the live objects, since the text is what a later upload
    // sends.
    EXPECT_NE(PlayerSaves::GetString("JsonInventory", "").find("\"levelChoosed\":1,\"license\":false,\"ID\":\"pool\""),
              std::string::npos);
  });

  engine::InMemoryPreferenceStore keeper;
  Run(keeper, [&](game_test::HeadlessGame& game) {
    ASSERT_TRUE(Feedback::Instance->DownloadWarningShown());
    ASSERT_TRUE(game.Click("BtnKeepLocal"));
    // The taker's run ended before its upload timer could fire, so the cloud is still at 3, and
    // keeping local progress adopts that number.
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 3);
    PlayerSaves::SetInt("Coins", 7);
    // Keeping local progress does not open uploads, so a pause is used to run the check again, now
    // 3 against 3.
    APIManager::Instance->OnApplicationPause(true);
    game.Frames(2);
    ASSERT_TRUE(APIManager::Instance->canUpload);
    game.Seconds(online_tuning::kUploadFirstDelay + 1);
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 4);
  });

  // What the keeper uploaded is what a later device finds.
  engine::InMemoryPreferenceStore later;
  Run(later, [&](game_test::HeadlessGame& game) {
    ASSERT_TRUE(Feedback::Instance->DownloadWarningShown());
    ASSERT_TRUE(game.Click("BtnDownloadCloud"));
    game.Frames(2);
    // 7 rather than 300 proves that the keeper's document replaced the first device's.
    EXPECT_EQ(PlayerSaves::GetInt("Coins"), 7);
    // The keeper uploaded version 3 again, so taking it gives 3 plus one.
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 4);
  });
}

}  // namespace
}  // namespace online_test
