// Game start, continuation, the screens and their transitions, as a player goes through them.
#include <string>
#include <vector>

#include "game/board/level_manager.h"
#include "game/online/api_manager.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/saved_game/save_data.h"
#include "platform/core/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"

using namespace game_test;
using engine::Vec2;

namespace {
// Both helpers read the live LevelManager, so they need a HeadlessGame in scope and give the value
// at the moment of the call. Tests that compare before and after must copy the result first.
int Level() { return LevelManager::Instance->Level; }
std::size_t Rows() { return LevelManager::Instance->gridsInstances.size(); }
}  // namespace

TEST(GameFlow, NewGameStartsAtLevelOneWithOneBallTheTutorialAndOneRow) {
  HeadlessGame game;
  EXPECT_EQ(game.gameManager().StateScene, MENU);
  // The launcher holds the menu's ball until the game is entered, then switches to gamingBall.
  EXPECT_EQ(game.launcher().MainBall, game.refs().menuBall);
  EXPECT_TRUE(game.refs().menuScreen->activeSelf());
  EXPECT_FALSE(game.refs().gameScreen->activeSelf());
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(game.launcher().MainBall, game.gameManager().gamingBall);
  // The first ball in the list and gamingBall must be one object, and the launcher's atiBugMain
  // has to move over with it. A launcher left on the menu ball would fail these checks.
  EXPECT_EQ(&game.ball(0).gameObject(), game.gameManager().gamingBall);
  EXPECT_EQ(game.launcher().atiBugMain, game.ball(0).AntiBug());
  EXPECT_FALSE(game.refs().menuScreen->activeSelf());
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(game.balls().size(), 1u);
  EXPECT_EQ(game.launcher().textBallCount->text, "1x");
  EXPECT_EQ(Rows(), 1u);
  EXPECT_TRUE(game.refs().tutorialHint->activeSelf());
  EXPECT_EQ(game.ball(0).localPosition(), (Vec2{0, 0}));
  // The first shot hides the hint; the turn's end raises the level.
  game.Shoot({0.4f, 1});
  EXPECT_FALSE(game.refs().tutorialHint->activeSelf());
  // The 30 is a limit on the wait, so a turn that does not end fails the test instead of hanging
  // it.
  ASSERT_TRUE(game.RunUntilWaiting(30));
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(game.ball(0).localPosition(), game.launcher().startPos);
}

TEST(GameFlow, CheckPointThirtyStartsANewGameWithThirtyBallsAndIsUsedOnce) {
  HeadlessGame game;
  // Written before EnterGame, since starting the new game is what uses the key and removes it.
  PlayerSaves::SetInt("CheckPoint", 30);
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(Level(), 30);
  EXPECT_EQ(game.balls().size(), 30u);
  EXPECT_EQ(game.launcher().textBallCount->text, "30x");
  EXPECT_FALSE(PlayerSaves::HasKey("CheckPoint"));
}

TEST(GameFlow, AGameLeftBetweenTurnsContinuesWhereItWasWithoutTheTutorial) {
  HeadlessGame game;
  // Starting from three balls makes the later count comparison mean something, as a fresh game
  // would have just one.
  PlayerSaves::SetInt("CheckPoint", 3);
  ASSERT_TRUE(game.EnterGame());
  game.Shoot({-0.5f, 1});
  ASSERT_TRUE(game.RunUntilWaiting(30));
  // Copied once the turn is over, because these are the values that must come back after the trip
  // to the menu.
  const int level = Level();
  const std::size_t balls = game.balls().size(), rows = Rows();
  const Vec2 launchAt = game.launcher().startPos;
  // A ball that came to rest at x 0 could not tell a restored launch point from the default one.
  ASSERT_NE(launchAt.x, 0.f);
  ASSERT_TRUE(game.BackToMenu());
  EXPECT_EQ(game.refs().menuBall->localPosition().xy(), (Vec2{0, -1011}));
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(game.balls().size(), balls);
  EXPECT_EQ(Rows(), rows);
  // The launch point comes back with its x kept and its y at 0.
  EXPECT_EQ(game.launcher().startPos, (Vec2{launchAt.x, 0}));
  EXPECT_EQ(game.ball(0).localPosition(), game.launcher().startPos);
  EXPECT_EQ(game.launcher().textBallCount->text, std::to_string(balls) + "x");
  EXPECT_FALSE(game.refs().tutorialHint->activeSelf());
  EXPECT_FALSE(game.launcher().isPause);
}

TEST(GameFlow, AGameLeftDuringATurnFiresTheSameShotAgainHalfASecondIn) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  const int level = Level();
  game.Shoot({0.25f, 1});
  const Vec2 aim = game.launcher().Aim;
  // Long enough for the shot to be under way but not finished, which the next check confirms
  // before leaving.
  game.Seconds(0.5f);
  ASSERT_EQ(game.state(), PLAYING);
  ASSERT_TRUE(game.BackToMenu());
  // The way in is stepped by hand here, because the test has to look at the state between the
  // scene becoming GAMING and the shot going off again.
  ASSERT_TRUE(game.AimAt("BtnPlay"));
  ASSERT_TRUE(game.RunUntil([&] { return game.gameManager().StateScene == GAMING; }, 10));
  // The game comes back in LEAVING and holds it until the repeated shot starts, within the limit
  // of 1 given below.
  EXPECT_EQ(game.state(), LEAVING);
  EXPECT_EQ(game.launcher().Aim, aim);
  EXPECT_EQ(Level(), level);  // the board as it was before the shot
  ASSERT_TRUE(game.RunUntil([&] { return game.state() == PLAYING; }, 1));
  ASSERT_TRUE(game.RunUntilWaiting(30));
  // The interrupted shot and its repeat count as one turn, so the level rises by one, not two.
  EXPECT_EQ(Level(), level + 1);
}

TEST(GameFlow, LeavingTheGameCreditsTheCoinsTakenAndLeavingTheStoreCreditsNothing) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  // Set directly instead of being collected in play. Leaving moves the 3 into the saved "Coins"
  // and empties the counter, so they cannot be credited twice.
  CoinManager::Instance->coins = 3;
  ASSERT_TRUE(game.BackToMenu());
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 3);
  EXPECT_EQ(CoinManager::Instance->coins, 0);
  EXPECT_EQ(game.refs().canvas->GetComponent<engine::Animator>()->currentState(), "Game to Menu");

  ASSERT_TRUE(game.EnterStore());
  EXPECT_TRUE(game.refs().storeScreen->activeSelf());
  EXPECT_FALSE(game.refs().menuScreen->activeSelf());
  // The same step from the store must leave both numbers alone: saved coins stay at 3, where a
  // credit would make 5, and the counter keeps its 2.
  CoinManager::Instance->coins = 2;
  ASSERT_TRUE(game.BackToMenu());
  EXPECT_EQ(game.refs().canvas->GetComponent<engine::Animator>()->currentState(), "Store to Menu");
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 3);
  EXPECT_EQ(CoinManager::Instance->coins, 2);
  EXPECT_TRUE(game.refs().menuScreen->activeSelf());
  EXPECT_FALSE(game.refs().storeScreen->activeSelf());
}

TEST(GameFlow, ActivationManagerActivatesOnlyAListedObject) {
  HeadlessGame game;
  engine::Scene& s = game.scene();
  std::vector<engine::Object*> list = {s.CreateObject("a"), s.CreateObject("b"), s.CreateObject("c")};
  engine::Object* stranger = s.CreateObject("d");
  // An object outside the list changes nothing, so the three stay active. A listed one is switched
  // on and the others off, whether it is given by pointer or by zero-based index.
  GameManager::ActivationManager(list, stranger);
  for (engine::Object* o : list) EXPECT_TRUE(o->activeSelf());
  GameManager::ActivationManager(list, list[1]);
  EXPECT_FALSE(list[0]->activeSelf());
  EXPECT_TRUE(list[1]->activeSelf());
  EXPECT_FALSE(list[2]->activeSelf());
  GameManager::ActivationManager(list, 2);
  EXPECT_FALSE(list[1]->activeSelf());
  EXPECT_TRUE(list[2]->activeSelf());
}

TEST(GameFlow, KeyCWipesThePreferencesOnlyWithDeveloperKeysOn) {
  HeadlessGame game;
  PlayerSaves::SetInt("Coins", 40);
  // Raised first so that its fall to false after the wipe can be seen.
  APIManager::Instance->canUpload = true;
  game.Key("C");
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 40);
  // Created between two identical key presses, so the developer keys are the only difference
  // between them. It stays in scope to the end of the test.
  DevKeysOn keys;
  game.Key("C");
  EXPECT_FALSE(PlayerSaves::HasKey("Coins"));
  EXPECT_FALSE(APIManager::Instance->canUpload);
  EXPECT_TRUE(engine::Log::Contains("PlayerSaves.DeleteAll()!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
}

TEST(GameFlow, APullBackUnderATransitionsFadeAimsAndFiresNothing) {
  HeadlessGame game;
  // The drag runs straight down from the anchor by the pull-back length.
  const Vec2 from = headless::kPullBackAnchor, to = from - Vec2{0, headless::kPullBackLength};
  // A failed ASSERT inside this lambda leaves only the lambda, and the test goes on with its next
  // step.
  auto pullBackUnderTheFade = [&](EnumSceneManager screen) {
    // Past the swap the new screen's launcher already waits, with the fade still over it.
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.gameManager().StateScene == screen && game.state() == WAITING && game.gameManager().InTransition(); },
        20));
    ASSERT_TRUE(game.refs().fade->activeSelf());
    // The state is checked after the press, after the release and again a second after the screen
    // has settled, so a shot that is merely delayed is caught too.
    game.Press(from);
    EXPECT_EQ(game.state(), WAITING);
    game.Move(to);
    game.Release(to);
    EXPECT_EQ(game.state(), WAITING);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(screen); }, 5));
    game.Seconds(1);
    EXPECT_EQ(game.state(), WAITING);
  };
  ASSERT_TRUE(game.AimAt("BtnPlay"));
  pullBackUnderTheFade(GAMING);
  // The ball still at its start and the level still 1 show that no turn was played.
  EXPECT_EQ(game.ball(0).localPosition(), game.launcher().startPos);
  EXPECT_EQ(LevelManager::Instance->Level, 1);
  // And on the way back: the menu ball stays where the menu put it.
  ASSERT_TRUE(game.Click("BtnPause"));
  ASSERT_TRUE(game.Click("BtnHome"));
  pullBackUnderTheFade(MENU);
  EXPECT_EQ(game.gameManager().StateScene, MENU);
  // Once the fade is gone the same pull-back is an aim.
  game.Press(from);
  // The control: a press at the same point now starts a drag, so the earlier ones were held back
  // by the transition and not by a badly chosen point.
  EXPECT_EQ(game.state(), DRAGGING);
}
