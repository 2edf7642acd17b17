// The menu played with the ball: the buttons it hits and where it comes to rest.
#include "game/audio/sound_manager.h"
#include "game/persistence/player_saves.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/image.h"
#include "platform/ui/line_renderer.h"
#include "tests/game/game_fixture.h"

using namespace game_test;
using engine::Vec2;

namespace {
// Plays the menu by shooting its ball at the buttons, and checks what a hit does and where the
// ball comes to rest. A hit on the volume button keeps the menu open and ends with the launcher
// waiting again, while a hit on the play button starts the fade into the game. The mute state is
// checked in three places that must agree: the sound manager, the stored preference and the icon's
// sprite. HeadlessGame finishes the launch transition in its constructor, so a test can aim at
// once.
const std::string& VolumeSprite(HeadlessGame& game) {
  return game.scene().Find("BtnVolume")->FindChild("Icon")->GetComponent<engine::Image>()->sprite;
}
}  // namespace

TEST(Menu, TwoHitsOnTheVolumeButtonMuteAndUnmuteTheMusic) {
  HeadlessGame game;
  // The default of -1 tells a missing key from a stored 0, so this also shows that the key exists
  // after launch.
  EXPECT_EQ(PlayerSaves::GetInt("MuteMusic", -1), 0);
  EXPECT_EQ(VolumeSprite(game), "music");
  for (int shot = 1; shot <= 2; ++shot) {
    SCOPED_TRACE(shot);
    ASSERT_TRUE(game.AimAt("BtnVolume"));
    ASSERT_EQ(game.state(), PLAYING);
    ASSERT_TRUE(game.RunUntilWaiting(20));
    const bool muted = shot == 1;
    EXPECT_EQ(SoundManager::Instance->OnTestMuteMusic(), muted);
    EXPECT_EQ(PlayerSaves::GetInt("MuteMusic", -1), muted ? 1 : 0);
    EXPECT_EQ(VolumeSprite(game), muted ? "music_off" : "music");
    EXPECT_EQ(game.gameManager().StateScene, MENU);
  }
}

TEST(Menu, TheBallComesDownWhereItLandsAtItsRestingHeightAndAimsFromThere) {
  HeadlessGame game;
  engine::Object* ball = game.refs().menuBall;
  ASSERT_TRUE(game.AimAt("BtnVolume"));
  ASSERT_TRUE(game.RunUntil([&] { return game.state() == WAITING; }, 5));
  ASSERT_EQ(game.gameManager().StateScene, MENU);
  const Vec2 rest = ball->localPosition().xy();
  // The ball stays at the x where it landed instead of going back to the centre.
  EXPECT_NE(rest.x, 0.f);
  EXPECT_EQ(rest.y, -1011.f);
  game.Frames(3);
  EXPECT_EQ(ball->localPosition().xy(), rest);
  EXPECT_EQ(ball->GetComponent<engine::Rigidbody2D>()->velocity(), (Vec2{0, 0}));
  game.Press(headless::kPullBackAnchor);
  // Pulling 300 units straight down is a valid aim, which makes the line appear without firing.
  game.Move(headless::kPullBackAnchor - Vec2{0, 300});
  engine::LineRenderer* aim = game.launcher().aimLineBallMenu;
  ASSERT_TRUE(aim->enabled());
  EXPECT_EQ(aim->GetPosition(0).xy(), ball->position().xy());
  game.Release();
}

TEST(Menu, AMenuShotIsOneForceWithNoStreamNoSpeedUpAndNothingStored) {
  HeadlessGame game;
  game.refs().tutorialHint->SetActive(true);
  ASSERT_TRUE(game.Shoot({0, 1}));
  EXPECT_FALSE(game.refs().tutorialHint->activeSelf());
  game.Frame();
  auto* rb = game.refs().menuBall->GetComponent<engine::Rigidbody2D>();
  // A force applied again on later steps would raise the speed above this value.
  EXPECT_NEAR(rb->velocity().Length(), 12.5f, 1e-3f);
  EXPECT_FALSE(game.launcher().callLeaveOnUpdate);
  EXPECT_FALSE(PlayerSaves::HasKey("Json"));
  // Straight up: the play button; the transition starts and the ball flies on.
  ASSERT_TRUE(game.RunUntil([&] { return game.refs().fade->activeSelf(); }, 3));
  EXPECT_EQ(game.gameManager().StateScene, MENU);
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f);
  ASSERT_TRUE(game.RunUntil([&] { return game.Settled(GAMING); }, 5));
}
