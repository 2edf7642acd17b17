// Game over and the revival on the real board: the row count that loses, the offer with its
// countdown, the revival that cuts the board to five rows, the final game-over screen and the
// erase of the saved game, and the ways a video can go wrong.
#include "board_fixture.h"
#include "game/flow/game_manager.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"

namespace board_test {
namespace {

class GameOverTest : public BoardTest {
 protected:
  // The offer is up and its controls can be pressed.
  void WaitForOffer() {
    ASSERT_TRUE(game->RunUntil([&] { return OfferShown(); }, 2.f));
  }
  void Watch() {
    WaitForOffer();
    ASSERT_TRUE(game->Click("BtnWatchVideo"));
  }
};

TEST_F(GameOverTest, EightRowsLoseAndSevenDoNot) {
  StartWith(Solids(7));
  EndTurn();
  EXPECT_EQ(game->state(), WAITING);
  EXPECT_FALSE(engine::Log::Contains("Perdeu, playboy"));
  ASSERT_EQ(Rows(), 8);
  EndTurn();
  EXPECT_EQ(game->state(), GAMEOVER);
  EXPECT_TRUE(engine::Log::Contains("Perdeu, playboy"));
  // The turn advance still ran to its end: level up, a new row, the board recorded.
  EXPECT_EQ(Board().Level, 12);
  EXPECT_EQ(Rows(), 9);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->gridList.size(), 9u);
}

TEST_F(GameOverTest, TheOfferCountsDownAndThenTheGameIsLost) {
  PlayerSaves::SetInt("Coins", 10);
  LoseWith(8);
  CoinManager::Instance->coins = 4;
  EXPECT_EQ(Lose().timerCount, 6);
  game->Seconds(0.4f);
  EXPECT_FALSE(OfferShown());
  game->Seconds(0.2f);
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Lose().AdParent->currentState(), "AD In");
  std::vector<std::string> shown{CountdownText()};
  float lostAfter = 0.6f;
  while (!GameOverShown() && lostAfter < 12.f) {
    game->Frame();
    lostAfter += 1.f / 60.f;
    if (OfferShown() && CountdownText() != shown.back()) shown.push_back(CountdownText());
  }
  // The last second drains the ring to nothing: the count never reads 0.
  EXPECT_EQ(shown, (std::vector<std::string>{"6", "5", "4", "3", "2", "1", ""}));
  EXPECT_NEAR(lostAfter, 7.5f, 0.3f);
  EXPECT_TRUE(Lose().resurrect);
  EXPECT_EQ(Lose().AdParent->currentState(), "AD Out");
  EXPECT_EQ(Lose().GameOverParent->currentState(), "Game Over In");
  // The stored total on the screen already holds this game's coins.
  EXPECT_EQ(Lose().Coins->text, "14");
  EXPECT_EQ(PlayerSaves::GetInt("Coins"), 14);
  EXPECT_EQ(fake->rewardedShows, 0);
  EXPECT_EQ(game->state(), GAMEOVER);
}

TEST_F(GameOverTest, OneSecondAfterTheFinalScreenTheBoardAndTheSavedGameAreGone) {
  fake->rewardedAvailable = false;
  StartWith(Solids(8), 10, 5);
  ASSERT_EQ(game->balls().size(), 5u);
  EndTurn();
  // No video: no offer, the final game over at once.
  EXPECT_FALSE(engine::Log::Contains("Perdeu, playboy"));
  EXPECT_TRUE(Lose().resurrect);
  EXPECT_TRUE(GameOverShown());
  EXPECT_TRUE(HasSavedGame());
  game->Seconds(0.9f);
  EXPECT_EQ(Rows(), 9);
  game->Seconds(0.2f);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(game->balls().size(), 1u);
  EXPECT_FALSE(HasSavedGame());
  EXPECT_FALSE(PlayerSaves::HasKey("HashJson"));
  EXPECT_EQ(game->state(), GAMEOVER);
}

TEST_F(GameOverTest, ARevivalCutsNineRowsToFiveTakingOnePickupPerRemovedRow) {
  // The lowest row's brick comes first, so the turn advance that loses takes none of its pickups.
  std::vector<GridsState> rows{Row({0, NB, CN, E, E, E}), Row({CN, NB, 0, E, E, E}), Row({0, E, E, E, E, E}),
                               Row({E, NB, E, 0, E, E})};
  for (int i = 0; i < 4; ++i) rows.push_back(Solid());
  StartWith(rows, 10, 1);
  EndTurn();
  ASSERT_EQ(Rows(), 9);
  Watch();
  EXPECT_TRUE(Lose().isTrying);
  EXPECT_EQ(fake->rewardedShows, 1);
  fake->PlayRewarded();
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(game->balls().size(), 3u) << "two extra balls in the removed rows";
  EXPECT_EQ(CoinManager::Instance->coins, 1) << "the coin beside the first extra ball stays untaken";
  EXPECT_EQ(game->state(), WAITING);
  EXPECT_TRUE(Lose().resurrect);
  EXPECT_FALSE(Lose().isTrying);
  EXPECT_EQ(Board().Level, 11) << "a revival leaves the level";
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->gridList.size(), 5u);
  game->Frame();
  EXPECT_EQ(Lose().AdParent->currentState(), "AD Out");
  game->Seconds(0.5f);
  EXPECT_FALSE(OfferShown());

  // The next loss goes straight to the final game over.
  engine::Log::Clear();
  EndTurn();
  EndTurn();
  EndTurn();
  ASSERT_EQ(Rows(), 8);
  EXPECT_EQ(game->state(), WAITING);
  EndTurn();
  EXPECT_EQ(game->state(), GAMEOVER);
  EXPECT_FALSE(engine::Log::Contains("Perdeu, playboy"));
  EXPECT_EQ(Lose().GameOverParent->currentState(), "Game Over In");
  Lose().TryResurrect();
  game->Seconds(1.f);
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(fake->rewardedShows, 1);
}

TEST_F(GameOverTest, TheRevivalIsAppliedAtTheRewardAndAgainAtTheClose) {
  LoseWith(8);
  Watch();
  auto& ev = fake->rewardedVideo;
  ev.opened.Raise();
  ev.started.Raise();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_TRUE(game->gameManager().isWatchingAd);
  ev.ended.Raise();
  ev.rewarded.Raise(engine::AdPlacement{});
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(game->state(), WAITING);
  // Balls counted between the reward and the close reach the launcher at the close.
  Board().newBallsCount = 2;
  ev.closed.Raise();
  EXPECT_EQ(game->balls().size(), 3u);
  EXPECT_EQ(Rows(), 5);
  EXPECT_FALSE(game->gameManager().isWatchingAd);
  // A third call has no video behind it.
  Board().newBallsCount = 1;
  Lose().Resurrecting();
  EXPECT_EQ(game->balls().size(), 3u);
}

TEST_F(GameOverTest, ARewardThatComesAfterTheCloseStillRevives) {
  LoseWith(8);
  Watch();
  fake->PlayRewardedRewardLast();
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(game->state(), WAITING);
  EXPECT_TRUE(Lose().resurrect);
}

TEST_F(GameOverTest, AVideoThatFailsToShowEndsTheAttemptAndTheCountdownRunsOn) {
  LoseWith(8);
  fake->failShows = true;
  Watch();
  EXPECT_FALSE(Lose().isTrying);
  const std::string before = CountdownText();
  game->Seconds(1.5f);
  EXPECT_NE(CountdownText(), before);
  // Trying again works; the countdown stands still while a video is being tried.
  fake->failShows = false;
  ASSERT_TRUE(game->Click("BtnWatchVideo"));
  EXPECT_TRUE(Lose().isTrying);
  const int held = Lose().timerCount;
  game->Seconds(3.f);
  EXPECT_NEAR(Lose().timerCount, held, 1);
  fake->FailRewarded();
  EXPECT_FALSE(Lose().isTrying);
  ASSERT_TRUE(game->RunUntil([&] { return GameOverShown(); }, 10.f));
  EXPECT_EQ(Rows(), 9);
}

TEST_F(GameOverTest, AVideoClosedWithoutItsEndOrRewardLeavesNothingStuck) {
  LoseWith(8);
  Watch();
  auto& ev = fake->rewardedVideo;
  ev.opened.Raise();
  ev.started.Raise();
  ev.closed.Raise();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(Lose().isTrying);
  ASSERT_TRUE(game->RunUntil([&] { return GameOverShown(); }, 10.f));
  EXPECT_EQ(game->state(), GAMEOVER);
  EXPECT_TRUE(Lose().resurrect);
}

TEST_F(GameOverTest, TheOfferAndTheFinalScreenArePlayedWithThePad) {
  auto focused = [] {
    engine::Button* b = engine::FocusNavigator::Current()->focused();
    return b ? b->gameObject().name : "";
  };
  LoseWith(8);
  game->Pad("b");  // a pad in use: the focus shows wherever a panel opens
  WaitForOffer();
  game->Seconds(0.5f);  // the offer has slid in
  EXPECT_EQ(focused(), "BtnWatchVideo");
  game->Pad("dpad-down");
  EXPECT_EQ(focused(), "BtnNoThanks");
  game->Pad("a");
  ASSERT_TRUE(GameOverShown());
  EXPECT_EQ(focused(), "") << "the final screen's controls come later";
  ASSERT_TRUE(game->RunUntil([&] { return focused() == "BtnPlayAgain"; }, 5.f));
  game->Pad("dpad-down");
  EXPECT_EQ(focused(), "BtnGameOverMenu");
  game->Pad("a");
  ASSERT_TRUE(game->RunUntil([&] { return game->Settled(MENU); }, 10.f));
  EXPECT_FALSE(HasSavedGame());
}

TEST_F(GameOverTest, ARewardAfterTheDeclineChangesNothing) {
  LoseWith(8);
  Watch();
  ASSERT_TRUE(game->Click("BtnNoThanks"));
  EXPECT_TRUE(GameOverShown());
  fake->PlayRewarded();
  EXPECT_EQ(Rows(), 9);
  EXPECT_EQ(game->state(), GAMEOVER);
  EXPECT_TRUE(GameOverShown());
  game->Seconds(1.2f);
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(HasSavedGame());
}

TEST_F(GameOverTest, ARewardAfterLeavingTheGameChangesNothing) {
  LoseWith(8);
  Watch();
  const std::string saved = prefs.GetString("Json", "");
  if (SaveData::instance) SaveData::instance->Home();
  game->gameManager().LoadSceneWithFade("Menu");
  ASSERT_TRUE(game->RunUntil([&] { return game->Settled(MENU); }, 5.f));
  fake->PlayRewarded();
  game->Frame();
  EXPECT_EQ(Rows(), 9);
  EXPECT_FALSE(Lose().resurrect);
  EXPECT_EQ(prefs.GetString("Json", ""), saved);
  // Coming back continues the stored game with its revival still available.
  ASSERT_TRUE(game->EnterGame());
  EXPECT_EQ(Rows(), 9);
  EXPECT_FALSE(Lose().resurrect);
}

TEST_F(GameOverTest, APauseTakenBeforeTheOfferDoesNotLockTheRevivedGame) {
  LoseWith(8);
  ASSERT_TRUE(game->Click("BtnPause"));
  ASSERT_TRUE(game->launcher().isPause);
  Watch();
  EXPECT_FALSE(game->launcher().isPause) << "the offer resumed the game";
  fake->PlayRewarded();
  EXPECT_EQ(game->state(), WAITING);
  EXPECT_FALSE(game->refs().pausePanel->activeSelf()) << "the \"PAUSED\" panel went with the pause";
  EXPECT_TRUE(game->Shoot({0.2f, 1}));
  EXPECT_EQ(game->state(), PLAYING);
}

TEST_F(GameOverTest, ANewGameRightAfterALossKeepsItsFirstSave) {
  fake->rewardedAvailable = false;
  LoseWith(8);
  ASSERT_TRUE(game->RunUntil([&] { return game->scene().Find("BtnPlayAgain") != nullptr; }, 3.f));
  EXPECT_FALSE(HasSavedGame());
  ASSERT_TRUE(game->Click("BtnPlayAgain"));
  ASSERT_TRUE(game->RunUntil([&] { return game->Settled(GAMING); }, 5.f));
  EXPECT_FALSE(GameOverShown());
  ASSERT_TRUE(HasSavedGame());
  game->Seconds(3.f);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->gridList.size(), 1u);
  EXPECT_EQ(Stored()->level, 1);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(GameOverTest, ANewGameStartedOnTheSameScreenEndsTheErase) {
  fake->rewardedAvailable = false;
  LoseWith(8);
  game->Seconds(1.5f);
  EXPECT_FALSE(HasSavedGame());
  game->gameManager().StartGaming();
  ASSERT_TRUE(HasSavedGame());
  game->Seconds(3.f);
  EXPECT_TRUE(HasSavedGame());
  EXPECT_EQ(game->state(), WAITING);
}

TEST_F(GameOverTest, TheCloseOfALastGamesVideoLeavesTheNewGamesRevival) {
  LoseWith(8);
  Watch();
  auto& ev = fake->rewardedVideo;
  ev.opened.Raise();
  ev.rewarded.Raise(engine::AdPlacement{});
  ASSERT_TRUE(Lose().resurrect);
  // A new game begins on the same screen before the video closes.
  game->gameManager().StartGaming();
  EXPECT_FALSE(Lose().resurrect);
  const int rows = Rows();
  ev.closed.Raise();
  EXPECT_FALSE(Lose().resurrect) << "the close belongs to the game before";
  EXPECT_EQ(Rows(), rows);
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

// What the screen shows across the hand-over from the offer to the final game over: the dark
// overlay never lifts, the game-over texts wait for the offer's card, and the lost game's ball
// count goes.
TEST_F(GameOverTest, TheOfferHandsOverToTheGameOverUnderOneHeldOverlay) {
  LoseWith(8);
  WaitForOffer();
  engine::Object* dim = Find("GameScreen/Overlay/BoardPanels/Dim");
  engine::Object* count = Find("GameScreen/BallCountRow");
  ASSERT_TRUE(dim && count);
  game->Seconds(0.5f);
  EXPECT_FLOAT_EQ(dim->alpha, 1);
  EXPECT_TRUE(count->activeInHierarchy());
  ASSERT_TRUE(game->Click("BtnNoThanks"));
  float lowest = 1;
  while (OfferShown()) {
    EXPECT_LT(GameOverPanel()->alpha, 0.01f) << "the game over came in under the offer's card";
    lowest = std::min(lowest, dim->alpha);
    game->Frame();
  }
  for (int i = 0; i < 30; ++i, game->Frame()) lowest = std::min(lowest, dim->alpha);
  EXPECT_FLOAT_EQ(lowest, 1);
  EXPECT_GT(GameOverPanel()->alpha, 0.5f);
  EXPECT_FALSE(count->activeInHierarchy());
}

}  // namespace
}  // namespace board_test
