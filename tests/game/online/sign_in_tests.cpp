// Game-services sign-in and the leaderboard on the real scene: the paths at start, the
// leaderboard control's two presses, the cloud sign-in's failures, the posted level, and the
// screen's rows from the embedded store.
#include <filesystem>

#include "game/board/level_manager.h"
#include "game/online/leaderboard_screen.h"
#include "online_fixture.h"
#include "platform/core/main_thread.h"
#include "platform/services/cloud/cloud_service.h"
#include "platform/services/cloud/embedded_cloud.h"
#include "platform/services/game_services/local_game_services.h"

namespace online_test {
namespace {

// Drives sign-in and the leaderboard through the scene's own controls, with outcomes scripted on
// the fakes before each step. Sign-in runs in two stages: the game services authenticate the
// player, then the cloud sign-in fills the uid and starts the version check that allows uploads.
// The tests follow it through debugWords, the log and the fakes' counters. The last test swaps the
// fakes for embedded stores on a temporary folder and builds its own scope. Gs() reads the scene's
// instance, so a game must be running.
GameServices& Gs() { return *GameServices::Instance; }

TEST_F(OnlineTest, AFailedSignInAtStartIsRetriedByTheLeaderboardControlWhichOpensOnTheSecondPress) {
  // Only the attempt at start is scripted to fail; the one made by the leaderboard control
  // succeeds.
  services->authenticateResults = {false};
  Launch();
  EXPECT_EQ(Gs().debugWords, "Login TENTOU LOGAR\n");
  EXPECT_TRUE(GameServices::uid.empty());
  // The cloud is not asked until the game services have accepted the player.
  EXPECT_EQ(cloud->signIns, 0);

  ASSERT_TRUE(game->Click("BtnLeaderboard"));
  game->Frames(3);
  // debugWords accumulates, so the failed start still stands ahead of the retry.
  EXPECT_EQ(Gs().debugWords, "Login TENTOU LOGAR\nLogin para Leaderboard\nLogin Autenticou! ");
  EXPECT_EQ(GameServices::uid, "fake-uid");
  EXPECT_TRUE(engine::Log::Contains("User signed in successfully: Fake Player fake-uid"));
  EXPECT_TRUE(services->leaderboardsShown.empty()) << "the screen waits for the next press";
  EXPECT_TRUE(Api().canUpload) << "the cloud sign-in ran the first check";

  services->rows = {{"someone", "Someone", 40}, {"fake-uid", "Fake Player", 12}};
  ASSERT_TRUE(game->Click("BtnLeaderboard"));
  game->Frames(2);
  // Exactly one entry: the first press only signed in, and the second opened the board.
  ASSERT_EQ(services->leaderboardsShown, std::vector<std::string>{"leaderboard_maior_fase"});
  EXPECT_NE(Gs().debugWords.find("Mostra Leaderboard?\n"), std::string::npos);
  LeaderboardScreen& screen = *Gs().leaderboardScreen;
  ASSERT_TRUE(screen.shown());
  // Counted from zero: the row whose id equals the uid is the second.
  EXPECT_EQ(screen.ownRow, 1);
  ASSERT_TRUE(game->Click("BtnLeaderboardClose"));
  EXPECT_FALSE(screen.shown());
}

TEST_F(OnlineTest, AlreadySignedInAtStartOnlyLeavesTheDebugWord) {
  // Set before the launch, so the start finds the player signed in and makes neither an
  // authentication call nor a cloud sign-in.
  services->authenticated = true;
  Launch();
  EXPECT_EQ(Gs().debugWords, "Login Já autenticado? ");
  EXPECT_EQ(services->authenticateCalls, 0);
  EXPECT_EQ(cloud->signIns, 0);
  EXPECT_TRUE(GameServices::uid.empty());
}

TEST_F(OnlineTest, ACloudSignInThatFailsOrIsCancelledLeavesTheUidEmpty) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "failed");
    cloud->failSignIn = !cancelled;
    cloud->cancelSignIn = cancelled;
    // The first pass leaves the game services authenticated; without this the second launch would
    // take the already-signed-in path and never reach the cloud.
    services->authenticated = false;
    // Keeps the first pass's lines from satisfying the second pass's checks.
    engine::Log::Clear();
    Launch();
    EXPECT_TRUE(GameServices::uid.empty());
    EXPECT_TRUE(engine::Log::Contains(cancelled ? "Cloud sign-in was cancelled."
                                                : "Cloud sign-in failed: refused by the fake; trying again in 5 s"));
    EXPECT_FALSE(engine::Log::Contains("OnUploadData"));
    // No sign-in means no version check, so nothing is read in either pass.
    EXPECT_EQ(cloud->reads, 0);
  }
}

TEST_F(OnlineTest, AFailedCloudSignInIsAskedAgainLessOftenEachTimeUntilItSucceeds) {
  cloud->failSignIn = true;
  Launch();
  ASSERT_EQ(cloud->signIns, 1);
  // Waits of 5, 10, 20, 40, then 60 s at most.
  const std::pair<float, int> steps[] = {{4, 1}, {1.5f, 2}, {10, 3}, {20, 4}, {40, 5}, {60, 6}, {60, 7}};
  // After 4 s nothing new is due; 1.5 s more makes 5.5 s, past the first wait. That half second of
  // slack carries through: retries fall due at 5, 15, 35, 75, 135 and 195 s, and the steps end at
  // 5.5, 15.5, 35.5, 75.5, 135.5 and 195.5 s.
  for (auto [seconds, signIns] : steps) {
    game->Seconds(seconds);
    EXPECT_EQ(cloud->signIns, signIns) << "after " << seconds << " s more";
  }
  cloud->failSignIn = false;
  // The next retry is due at 255 s, and this step reaches 256.5 s, so the eighth attempt is the
  // one that succeeds.
  game->Seconds(61);
  EXPECT_EQ(cloud->signIns, 8);
  EXPECT_EQ(GameServices::uid, "fake-uid");
  EXPECT_TRUE(Api().canUpload) << "the sign-in runs the version check";
  // Ten times the longest wait, enough to show a retry timer left running.
  game->Seconds(600);
  EXPECT_EQ(cloud->signIns, 8) << "signed in, it is not asked again";
}

TEST_F(OnlineTest, ANewBestLevelPostsTheLevelCounterOnlyWhileSignedIn) {
  // Makes the sign-in at start fail, so the first post below happens while signed out and must
  // send nothing.
  services->authenticateDefault = false;
  Launch();
  Gs().OnAddScoreToLeaderBoard();
  EXPECT_TRUE(services->reported.empty());
  services->authenticated = true;
  // The score posted is the level counter at the time of the call, here 23.
  LevelManager::Instance->Level = 23;
  Gs().OnAddScoreToLeaderBoard();
  game->Frames(1);
  ASSERT_EQ(services->reported.size(), 1u);
  EXPECT_EQ(services->reported[0], (std::pair<std::int64_t, std::string>{23, "leaderboard_maior_fase"}));
  EXPECT_TRUE(engine::Log::Contains("Update Score Success"));
  services->reportSucceeds = false;
  Gs().OnAddScoreToLeaderBoard();
  game->Frames(1);
  EXPECT_TRUE(engine::Log::Contains("Update Score Fail"));
  EXPECT_NE(Gs().debugWords.find("Update Leaderboard\nUpdate Fail Leaderboard\n"), std::string::npos);
}

// The local game services on the embedded store: the leaderboard kept in the shared file.
class LocalLeaderboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("brickshot-board-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Every store opens the same folder under its own player, which is how separate profiles come to
  // share one leaderboard.
  std::unique_ptr<engine::EmbeddedCloud> Store(const std::string& player) {
    return std::make_unique<engine::EmbeddedCloud>(dir_, engine::CloudUser{player, player},
                                                   engine::EmbeddedCloud::Threading::Inline);
  }
  std::filesystem::path dir_;
};

TEST_F(LocalLeaderboardTest, TheScreenListsTheTopTenBestFirstWithThePlayersRowMarked) {
  // Twelve other players, posting from their own machines' profiles into the shared file.
  for (int i = 0; i < 12; ++i) {
    auto other = Store("p" + std::to_string(i));
    // The twelve scores run from 10 to 65 in steps of 5.
    other->PostScore("leaderboard_maior_fase", "P" + std::to_string(i), 10 + 5 * i, [](const auto&) {});
    other->PostScore("leaderboard_maior_fase", "P" + std::to_string(i), 1, [](const auto&) {});  // lower: kept
    // Runs what the posts queued for the main thread while this player's store still exists.
    engine::MainThread::Drain();
  }
  engine::InMemoryPreferenceStore prefs;
  app::ServicesSetup s;
  s.clearLog = true;
  s.cloud = Store("me");
  // The cloud user is named "me" and the game-services user "Me"; the row checked below shows the
  // latter.
  s.gameServices =
      std::make_unique<engine::LocalGameServices>(engine::CloudUser{"me", "Me"}, engine::LocalGameServices::Mode::SignedIn);
  s.prefs = &prefs;
  app::ServicesScope scope(std::move(s));
  game_test::HeadlessGame game(7, &prefs);
  game.Frames(3);
  ASSERT_EQ(GameServices::uid, "me");
  LevelManager::Instance->Level = 52;  // between the best two others: 65 and 60, then 55
  Gs().OnAddScoreToLeaderBoard();
  game.Frames(1);
  ASSERT_TRUE(game.Click("BtnLeaderboard"));
  game.Frames(2);
  LeaderboardScreen& screen = *Gs().leaderboardScreen;
  ASSERT_TRUE(screen.shown());
  ASSERT_EQ(screen.rows.size(), 10u);
  std::vector<std::int64_t> scores;
  for (const auto& r : screen.rows) scores.push_back(r.score);
  // Thirteen players posted, so the lowest three, 20, 15 and 10, drop off. The later posts of 1
  // replaced nothing.
  EXPECT_EQ(scores, (std::vector<std::int64_t>{65, 60, 55, 52, 50, 45, 40, 35, 30, 25}));
  // 52 comes after 65, 60 and 55, which is index 3.
  EXPECT_EQ(screen.ownRow, 3);
  EXPECT_EQ(screen.rows[3].name, "Me");
  EXPECT_TRUE(screen.lines[3].mark->activeSelf());
  EXPECT_FALSE(screen.lines[2].mark->activeSelf());
}

}  // namespace
}  // namespace online_test
