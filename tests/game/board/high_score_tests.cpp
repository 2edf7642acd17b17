// The high score on the real scene: the crown the moment the level reaches the best, the display
// while below it, the silent stores above it, the leaderboard posts and the count-up.
#include <climits>

#include "board_fixture.h"
#include "game/online/game_services.h"
#include "game/persistence/stored_bounds.h"
#include "game/themes/theme_configuration.h"
#include "platform/ui/widget.h"

namespace board_test {
namespace {

class HighScoreTest : public BoardTest {
 protected:
  static HighScore& Hs() { return *HighScore::instance; }
  static std::string Crown() { return Hs().coroa_Anim->currentState(); }
  static std::string Display() { return Hs().highScore->currentState(); }
  static int Best() { return PlayerSaves::GetInt("HighScore"); }
  // The game services report the local user signed in, so posts can be seen.
  void SignIn() { gameServices->authenticated = true; }
  std::int64_t LastPosted() const { return gameServices->reported.empty() ? -1 : gameServices->reported.back().first; }
};

TEST_F(HighScoreTest, AFreshInstallCrownsTheFirstLevel) {
  Launch();
  SignIn();
  ASSERT_TRUE(game->EnterGame());
  EXPECT_EQ(Crown(), "CoroaSpriteSheet");
  EXPECT_EQ(Display(), "Highscore Out");
  EXPECT_EQ(Best(), 1);
  EXPECT_TRUE(Hs().highShowed);
  EXPECT_EQ(LastPosted(), 1);
  EXPECT_EQ(Hs().highScore2_Txt->text, "1");
}

TEST_F(HighScoreTest, BelowTheBestTheDisplayStaysAndAtItTheCrownPlays) {
  PlayerSaves::SetInt("HighScore", 30);
  StartWith(Solids(1), 12);
  SignIn();
  EXPECT_EQ(Crown(), "IddleCoroa");
  EXPECT_EQ(Display(), "Highscore Idle");
  EXPECT_EQ(Hs().highScore2_Txt->text, "30");
  EXPECT_FALSE(Hs().highShowed);
  EndTurn();
  EXPECT_EQ(Display(), "Highscore Idle");
  EXPECT_EQ(engine::Log::Count("Update Score Success"), 0u);

  Board().Level = 29;
  EndTurn();  // level 30: equal to the best
  EXPECT_EQ(Crown(), "CoroaSpriteSheet");
  EXPECT_EQ(Display(), "Highscore Out");
  EXPECT_EQ(Best(), 30);
  EXPECT_EQ(LastPosted(), 30);
  EXPECT_EQ(engine::Log::Count("Update Score Success"), 1u);

  for (int level : {31, 32}) {
    game->Seconds(1.f);
    EndTurn();
    EXPECT_EQ(Best(), level);
    EXPECT_EQ(LastPosted(), level);
    EXPECT_EQ(Hs().highScore2_Txt->text, "30") << "nothing is shown once the best is passed";
  }
  EXPECT_EQ(engine::Log::Count("Update Score Success"), 3u);
}

// What the player sees on the top bar: the best level, fully shown, at the start of every game
// below it, including one after a game that reached the best and sent the display away.
TEST_F(HighScoreTest, TheBestShowsOnTheTopBarAtTheStartOfAGameBelowIt) {
  StartNew();
  engine::Object* display = Find("GameScreen/HUD/HighScoreDisplay");
  ASSERT_NE(display, nullptr);
  game->Seconds(1.f);
  EXPECT_EQ(engine::EffectiveAlpha(*display), 0.f) << "the first level is the best: the crown has it";

  ASSERT_TRUE(game->BackToMenu());
  PlayerSaves::DeleteKey("Json");
  PlayerSaves::SetInt("HighScore", 25);
  ASSERT_TRUE(game->EnterGame());
  game->Seconds(1.f);
  auto* best = display->FindChild("HighScore2_Txt")->GetComponent<engine::Text>();
  EXPECT_TRUE(best->gameObject().activeInHierarchy());
  EXPECT_EQ(best->DrawAlpha(), 1.f);
  EXPECT_EQ(best->text, "25");
  EXPECT_EQ(best->color, ThemeConfiguration::Instance->actualColor) << "tinted by the theme";
}

TEST_F(HighScoreTest, AContinuedGameAtTheBestCrownsItAgain) {
  PlayerSaves::SetInt("HighScore", 30);
  StartWith(Solids(1), 30);
  EXPECT_EQ(Crown(), "CoroaSpriteSheet");
  EXPECT_EQ(Best(), 30);
}

TEST_F(HighScoreTest, TheCountUpClimbsInGrowingStepsAndStopsOnTheBest) {
  StartNew();
  Hs().initHighScore = 10;
  PlayerSaves::SetInt("HighScore", 25);
  std::vector<std::string> shown;
  Hs().ShowHighScore(25);
  shown.push_back(Hs().HighScore_Txt->text);
  for (int i = 0; i < 60; ++i) {
    game->Frame();
    if (Hs().HighScore_Txt->text != shown.back()) shown.push_back(Hs().HighScore_Txt->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"11", "13", "16", "20", "25"}));
  EXPECT_EQ(Hs().initHighScore, 25);
}

// A best taken from the cloud can be any tagged 32-bit value; the last step stops on it.
// The highest best a game reaches (a stored one past it is reset when read).
TEST_F(HighScoreTest, ACountUpToTheHighestBestStopsOnIt) {
  static constexpr int kTop = stored_bounds::kMaxHighScore;
  StartNew();
  Hs().initHighScore = kTop - 12;
  PlayerSaves::SetInt("HighScore", kTop);
  std::vector<std::string> shown;
  Hs().ShowHighScore(kTop - 12);
  shown.push_back(Hs().HighScore_Txt->text);
  for (int i = 0; i < 60; ++i) {
    game->Frame();
    if (Hs().HighScore_Txt->text != shown.back()) shown.push_back(Hs().HighScore_Txt->text);
  }
  const auto below = [](int n) { return std::to_string(kTop - n); };
  EXPECT_EQ(shown, (std::vector<std::string>{below(11), below(9), below(6), below(2), below(0)}));
}

TEST_F(HighScoreTest, ALevelBelowTheLastCountShowsTheBestAtOnce) {
  StartNew();
  Hs().initHighScore = 10;
  PlayerSaves::SetInt("HighScore", 25);
  Hs().ShowHighScore(4);
  EXPECT_EQ(Hs().HighScore_Txt->text, "25");
  game->Seconds(0.5f);
  EXPECT_EQ(Hs().HighScore_Txt->text, "25");
}

}  // namespace
}  // namespace board_test
