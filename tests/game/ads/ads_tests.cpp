// Videos on the real scene: the SDK started with the app key from the settings, the interstitial
// and its cool-down in real seconds, where a reward goes, and the local simulated SDK playing its
// full-screen video for a revival.
#include "../board/board_fixture.h"
#include "game/flow/game_manager.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/services/ads/ad_settings.h"
#include "platform/services/ads/local_ad_sdk.h"

namespace board_test {
namespace {

class AdsTest : public BoardTest {
 protected:
  // Both helpers go through AdManager::instance without a null check, so the tests call them only
  // after Launch() or LoseWith().
  static InterstitialVideo& Interstitial() { return *AdManager::instance->interstitialVideo; }
  static RewardedVideo& Rewarded() { return *AdManager::instance->rewardedVideo; }
};

TEST_F(AdsTest, TheSdkStartsWithTheKeyFromTheSettings) {
  // The key has to be in the settings before Launch(), which hands it to the SDK. The settings are
  // shared by the whole process, so it is taken out again for the tests that follow.
  engine::Settings::Set(engine::ad_settings::kAppKey, "k-0451-sim");
  Launch();
  engine::Settings::Unset(engine::ad_settings::kAppKey);
  EXPECT_EQ(fake->initCalls, 1);
  EXPECT_EQ(fake->validateCalls, 1);
  EXPECT_TRUE(fake->keyWasGiven);
  EXPECT_EQ(AdManager::instance->AppKeyAndroid, "k-0451-sim");
  EXPECT_EQ(fake->interstitialLoads, 1) << "the first interstitial is loaded at start";
}

TEST_F(AdsTest, TheInterstitialWaitsSixtyRealSecondsWhateverTheTimeScale) {
  Launch();
  engine::Time::SetTimeScale(4);
  game->Seconds(30.f);  // 120 seconds of game time
  Interstitial().ShowInterstitial();
  EXPECT_FALSE(Interstitial().canShow());
  EXPECT_EQ(fake->interstitialShows, 0);
  // 30 + 31 = 61 real seconds since the start, just past the sixty. A cool-down counted in game
  // time would have ended during the first wait.
  game->Seconds(31.f);
  ASSERT_TRUE(Interstitial().canShow());
  engine::Time::SetTimeScale(1);
  Interstitial().ShowInterstitial();
  EXPECT_EQ(fake->interstitialShows, 1);
  EXPECT_EQ(fake->interstitialLoads, 2) << "the next one is loaded at once";

  // The cool-down starts again from the close.
  fake->PlayInterstitial();
  EXPECT_FALSE(game->gameManager().isWatchingAd);
  // Loads so far: one at start, one at the first show, one at the close.
  EXPECT_EQ(fake->interstitialLoads, 3);
  game->Seconds(59.f);
  Interstitial().ShowInterstitial();
  EXPECT_EQ(fake->interstitialShows, 1);
  // 59 + 2 = 61 seconds since the close; the refused request at 59 did not restart the count.
  game->Seconds(2.f);
  Interstitial().ShowInterstitial();
  EXPECT_EQ(fake->interstitialShows, 2);
}

TEST_F(AdsTest, AnInterstitialFollowsALostGameOnlyAfterTheCoolDown) {
  // With no rewarded video there is no revival offer, so the loss goes straight to the final game
  // over, where an interstitial may follow.
  fake->rewardedAvailable = false;
  LoseWith(8);  // well within a minute of the start
  game->Seconds(1.5f);
  EXPECT_EQ(fake->interstitialShows, 0);

  Restart();
  StoreBoard(Solids(8));
  Launch();
  // The minute is spent before the game is entered, so the cool-down is already over when the turn
  // ends in a loss.
  game->Seconds(61.f);
  ASSERT_TRUE(game->EnterGame());
  EndTurn();
  // The two waits bracket the delay: nothing 0.9 s after the turn, shown by 1.1 s.
  game->Seconds(0.9f);
  EXPECT_EQ(fake->interstitialShows, 0);
  game->Seconds(0.2f);
  EXPECT_EQ(fake->interstitialShows, 1);
}

TEST_F(AdsTest, AStoreRewardNeverTouchesTheGame) {
  PlayerSaves::SetInt("Coins", 7);
  LoseWith(8);
  ASSERT_TRUE(game->RunUntil([&] { return OfferShown(); }, 2.f));
  // This flag decides where the next reward goes. The reward uses it up, so the second
  // PlayRewarded() below counts as a revival and cuts the board from 9 rows to 5.
  Rewarded().coins = true;
  fake->PlayRewarded();
  EXPECT_FALSE(Rewarded().coins);
  EXPECT_EQ(Rows(), 9);
  EXPECT_EQ(game->state(), GAMEOVER);
  EXPECT_FALSE(Lose().resurrect);
  EXPECT_TRUE(OfferShown());

  // And the revival's own reward pays no coins.
  ASSERT_TRUE(game->Click("BtnWatchVideo"));
  fake->PlayRewarded();
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(PlayerSaves::GetInt("Coins"), 7);
  EXPECT_EQ(CoinManager::Instance->coins, 0);
}

TEST_F(AdsTest, AFailedShowClearsTheStoreRequestToo) {
  Launch();
  Rewarded().coins = true;
  // A flag left set by a failed show would send the next revival's reward to the store, and the
  // game would stay lost.
  fake->FailRewarded();
  EXPECT_FALSE(Rewarded().coins);
}

class LocalVideoTest : public BoardTest {
 protected:
  // The fixture takes ownership of the SDK; `local` is a plain pointer kept for subscribing and
  // reconfiguring, valid only while that SDK lives. No load time makes a video available at once,
  // and two seconds of playing leave room to look at the game halfway through.
  std::unique_ptr<engine::AdSdk> MakeSdk() override {
    engine::LocalAdConfig c;
    c.loadSeconds = 0;
    c.videoSeconds = 2;
    auto sdk = std::make_unique<engine::LocalAdSdk>(c);
    local = sdk.get();
    return sdk;
  }
  engine::Object* VideoPanel() { return Find("AdVideo/VideoPanel"); }
  engine::LocalAdSdk* local = nullptr;
};

TEST_F(LocalVideoTest, WatchingTheSimulatedVideoRevivesTheGame) {
  std::vector<std::string> events;
  auto& ev = local->rewardedVideo;
  ev.opened.Subscribe([&] { events.push_back("opened"); });
  ev.started.Subscribe([&] { events.push_back("started"); });
  ev.ended.Subscribe([&] { events.push_back("ended"); });
  ev.rewarded.Subscribe([&](const engine::AdPlacement&) { events.push_back("rewarded"); });
  ev.closed.Subscribe([&] { events.push_back("closed"); });

  LoseWith(8);
  ASSERT_TRUE(game->RunUntil([&] { return OfferShown(); }, 2.f));
  ASSERT_TRUE(game->Click("BtnWatchVideo"));
  EXPECT_TRUE(VideoPanel()->activeInHierarchy());
  EXPECT_TRUE(game->gameManager().isWatchingAd);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  const int count = Lose().timerCount;
  // Halfway through the two-second video. It runs on although the time scale is 0, so it counts
  // real time, while the offer's countdown, in game time, stays put.
  game->Seconds(1.f);
  EXPECT_EQ(Lose().timerCount, count) << "the offer stands still while the video plays";
  EXPECT_EQ(game->scene().Find("BtnCloseAd"), nullptr);
  EXPECT_EQ(Rows(), 9);
  // The close button appears once the video has ended and the reward is given. The game is
  // therefore revived and its time running while the panel is still up; closing only hides the
  // panel and clears isWatchingAd.
  ASSERT_TRUE(game->RunUntil([&] { return game->scene().Find("BtnCloseAd") != nullptr; }, 3.f));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Rows(), 5) << "revived at the reward";
  ASSERT_TRUE(game->Click("BtnCloseAd"));
  EXPECT_FALSE(VideoPanel()->activeInHierarchy());
  EXPECT_FALSE(game->gameManager().isWatchingAd);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "started", "ended", "rewarded", "closed"}));
  EXPECT_EQ(game->state(), WAITING);
  game->Seconds(1.f);
  EXPECT_FALSE(OfferShown());
}

TEST_F(LocalVideoTest, WithNoVideoAvailableThereIsNoOffer) {
  engine::LocalAdConfig c = local->config();
  c.rewardedAvailable = false;
  // The changed copy has to be handed back before the loss, because the game looks for an
  // available video when it is lost.
  local->SetConfig(c);
  LoseWith(8);
  // The flag is set here although nothing was revived, so on its own it does not prove that a
  // revival took place.
  EXPECT_TRUE(Lose().resurrect);
  EXPECT_TRUE(GameOverShown());
  game->Seconds(1.f);
  EXPECT_FALSE(OfferShown());
}

}  // namespace
}  // namespace board_test
