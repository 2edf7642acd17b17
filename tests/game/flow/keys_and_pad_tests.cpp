// The game played without a mouse, as a player at the keys or with a gamepad would: the menu's
// aim starts on PLAY, the arrows (or the stick) turn it, a fire key shoots, the pause key pauses
// and resumes, the store is entered with the menu ball and left with its back key, and the
// panels' and the store's controls are reached with the arrows or the d-pad and pressed with
// Enter or the pad's a.
#include <cmath>
#include <functional>
#include <string>

#include "game/board/level_manager.h"
#include "game/collection/chest.h"
#include "platform/input/input.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "tests/game/game_fixture.h"

using namespace game_test;
using engine::Vec2;

namespace {

// What a player does, in either set of controls.
struct Controls {
  const char* name;
  std::function<void(HeadlessGame&)> fire, pause, leaveStore;
  /// Turns the aim toward `target` (a world direction from the menu ball).
  std::function<void(HeadlessGame&, Vec2 from, Vec2 target)> aimAt;
  /// Moves the focus ("up", "down", "left", "right") and presses the focused control.
  std::function<void(HeadlessGame&, const std::string& way)> move;
  std::function<void(HeadlessGame&)> press;
};

float Degrees(Vec2 v) { return std::atan2(v.y, v.x) * 180.f / 3.14159265f; }

// Holds Left or Right for as many frames as the turn needs (60 degrees a second, 60 frames).
void TurnWithKeys(HeadlessGame& g, Vec2 from, Vec2 to) {
  const float turn = Degrees(to) - Degrees(from);
  const engine::Key key = turn > 0 ? engine::Key::Left : engine::Key::Right;
  const int frames = static_cast<int>(std::lround(std::fabs(turn)));  // one degree a frame
  g.input().KeyDown(key);
  g.Frames(frames);
  g.input().KeyUp(key);
  g.Frame();
}

const Controls kKeys{
    "keys",
    [](HeadlessGame& g) { g.Key("Space"); },
    [](HeadlessGame& g) { g.Key("Escape"); },
    [](HeadlessGame& g) { g.Key("Escape"); },
    TurnWithKeys,
    [](HeadlessGame& g, const std::string& way) { g.Key(way); },
    [](HeadlessGame& g) { g.Key("Enter"); },
};
const Controls kPad{
    "pad",
    [](HeadlessGame& g) { g.Pad("a"); },
    [](HeadlessGame& g) { g.Pad("start"); },
    [](HeadlessGame& g) { g.Pad("b"); },
    [](HeadlessGame& g, Vec2, Vec2 to) {
      g.Stick(to.Normalized());
      g.Stick({0, 0});
    },
    [](HeadlessGame& g, const std::string& way) { g.Pad("dpad-" + way); },
    [](HeadlessGame& g) { g.Pad("a"); },
};

Vec2 FromMenuBall(HeadlessGame& g, const std::string& tag) {
  engine::Object* target = g.scene().FindWithTag(tag);
  return target->position().xy() - g.refs().menuBall->position().xy();
}

}  // namespace

class PlayWithoutAMouse : public ::testing::TestWithParam<Controls> {};

TEST_P(PlayWithoutAMouse, FromTheMenuThroughTheStoreATurnAndAPause) {
  const Controls& c = GetParam();
  HeadlessGame g;
  // The store: the aim turned from PLAY to STORE, a shot, then the back key.
  c.aimAt(g, FromMenuBall(g, "BtnPlay"), FromMenuBall(g, "BtnStore"));
  c.fire(g);
  ASSERT_TRUE(g.RunUntil([&] { return g.gameManager().StateScene == STORE && !g.refs().fade->activeSelf(); }, 20))
      << "the shot did not reach the store";
  c.leaveStore(g);
  // Keys wait, as a pointer does, for the screen's fade to end.
  auto settled = [&](EnumSceneManager screen) {
    return g.gameManager().StateScene == screen && g.state() == WAITING && !g.refs().fade->activeSelf();
  };
  ASSERT_TRUE(g.RunUntil([&] { return settled(MENU); }, 20));

  // Back in the menu the aim is on PLAY again: one fire starts a game.
  c.fire(g);
  ASSERT_TRUE(g.RunUntil([&] { return settled(GAMING); }, 20));
  const int level = LevelManager::Instance->Level;
  c.fire(g);  // straight up
  ASSERT_NE(g.state(), WAITING) << "the fire key did not shoot";
  g.Seconds(0.2f);
  c.pause(g);
  EXPECT_TRUE(g.launcher().isPause);
  EXPECT_EQ(g.state(), PAUSE);
  g.Seconds(1);
  EXPECT_EQ(g.state(), PAUSE);  // nothing moves while paused
  c.pause(g);
  EXPECT_FALSE(g.launcher().isPause);
  ASSERT_TRUE(g.RunUntilWaiting(60));
  EXPECT_EQ(LevelManager::Instance->Level, level + 1);
}

INSTANTIATE_TEST_SUITE_P(KeysOrPad, PlayWithoutAMouse, ::testing::Values(kKeys, kPad),
                         [](const ::testing::TestParamInfo<Controls>& i) { return std::string(i.param.name); });

TEST(KeyAim, TheMenuScriptOfTwoFireKeysStartsAGameAndPlaysATurn) {
  // The README's promise, as a script: key Space in the menu, key Space in the game.
  HeadlessGame g;
  auto script = headless::ParseScript("key Space\nuntil-screen GAMING 10\nuntil-waiting 10\nkey Space\nuntil-waiting 60\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<headless::ScriptStep>>(script));
  for (const auto& step : std::get<std::vector<headless::ScriptStep>>(script)) {
    std::string error;
    ASSERT_EQ(headless::RunStep(g, step, &error), headless::StepOutcome::Continue)
        << headless::ScriptStepText(step) << ": " << error;
  }
  EXPECT_EQ(LevelManager::Instance->Level, 2);
}

namespace {

std::string Focused() {
  engine::Button* b = engine::FocusNavigator::Current()->focused();
  return b ? b->gameObject().name : "";
}

// The ring is up, drawn over everything, and lies round the focused control.
void ExpectRingRound(const std::string& control) {
  engine::FocusNavigator* nav = engine::FocusNavigator::Current();
  ASSERT_EQ(Focused(), control);
  engine::Object* ring = nav->ring();
  ASSERT_TRUE(ring && ring->activeInHierarchy());
  EXPECT_EQ(ring->scene().roots().back().get(), ring);
  const engine::Rect c = nav->focused()->widget()->WorldRect();
  for (engine::Object* bar : ring->FindChild("Line")->ActiveDescendants()) {
    const engine::Rect r = bar->GetComponent<engine::Image>()->WorldRect();
    // Each bar runs along one side, just outside it.
    const bool side = r.min.x >= c.max.x || r.max.x <= c.min.x || r.min.y >= c.max.y || r.max.y <= c.min.y;
    const bool close =
        r.min.x < c.max.x + 0.5f && r.max.x > c.min.x - 0.5f && r.min.y < c.max.y + 0.5f && r.max.y > c.min.y - 0.5f;
    EXPECT_TRUE(side && close) << control << " " << bar->name;
  }
}

}  // namespace

class PanelsWithoutAMouse : public ::testing::TestWithParam<Controls> {};

TEST_P(PanelsWithoutAMouse, ThePausePanelsMuteAndMenuThenAChestInTheStoreAndBack) {
  const Controls& c = GetParam();
  HeadlessGame g;
  PlayerSaves::SetInt("Chests", 1);
  auto settled = [&](EnumSceneManager screen) {
    return g.gameManager().StateScene == screen && g.state() == WAITING && !g.refs().fade->activeSelf();
  };
  // The menu's tap control is above the aim: up reaches it, down gives the keys back to the aim.
  c.move(g, "up");
  EXPECT_EQ(Focused(), "BtnLeaderboard");
  c.move(g, "down");
  EXPECT_EQ(Focused(), "");
  c.fire(g);
  ASSERT_TRUE(g.RunUntil([&] { return settled(GAMING); }, 20));

  // The pause panel opens on RESUME; down twice is the music mute, right the sound mute.
  c.pause(g);
  ASSERT_TRUE(g.launcher().isPause);
  ExpectRingRound("BtnResume");
  for (const char* way : {"down", "down", "right"}) c.move(g, way);
  ExpectRingRound("BtnMuteSFX");
  c.press(g);
  EXPECT_EQ(PlayerSaves::GetInt("MuteSFX"), 1);
  EXPECT_EQ(PlayerSaves::GetInt("MuteMusic"), 0);
  EXPECT_TRUE(g.launcher().isPause) << "the press went to the mute, not to the launcher";
  c.move(g, "up");
  ExpectRingRound("BtnHome");
  c.press(g);
  ASSERT_TRUE(g.RunUntil([&] { return settled(MENU); }, 20)) << "MENU did not lead to the menu";

  // The store opens with the focus on the chest; pressing it opens one.
  c.aimAt(g, FromMenuBall(g, "BtnPlay"), FromMenuBall(g, "BtnStore"));
  c.fire(g);
  ASSERT_TRUE(g.RunUntil([&] { return g.gameManager().StateScene == STORE && !g.refs().fade->activeSelf(); }, 20));
  g.Frame();
  ExpectRingRound("BtnChest");
  c.press(g);
  EXPECT_EQ(PlayerSaves::GetInt("Chests"), 0);
  Chest& chest = *g.refs().chest;
  EXPECT_TRUE(chest.antiBuy2Times) << "the chest is opening";
  // The reveal lies over the store: its tap-anywhere control is the one to press.
  EXPECT_EQ(Focused(), "RevealContinue");
  ASSERT_TRUE(g.RunUntil([&] { return !chest.antiBuy2Times && chest.chest->IsPlaying("Chest Revealed"); }, 10));
  ExpectRingRound("RevealContinue");
  c.press(g);
  ASSERT_TRUE(g.RunUntil([&] { return chest.chest->currentState() == "Idle"; }, 3)) << "the press did not put the reveal away";
  g.Frame();
  ExpectRingRound("BtnChest");
  // Across to the shop and back, then out of the store.
  c.move(g, "right");
  EXPECT_NE(Focused(), "BtnChest");
  c.move(g, "left");
  EXPECT_EQ(Focused(), "BtnChest");
  c.leaveStore(g);
  ASSERT_TRUE(g.RunUntil([&] { return settled(MENU); }, 20));
}

INSTANTIATE_TEST_SUITE_P(KeysOrPad, PanelsWithoutAMouse, ::testing::Values(kKeys, kPad),
                         [](const ::testing::TestParamInfo<Controls>& i) { return std::string(i.param.name); });

TEST(KeyAim, WithDeveloperKeysOnDIsDeveloperModeAndLeavesTheAimAlone) {
  DevKeysOn dev;
  HeadlessGame g;  // in the menu: developer mode shoots by itself only in a game
  const Vec2 before = g.launcher().Aim;
  g.input().KeyDown(engine::Key::D);
  g.Frames(30);
  g.input().KeyUp(engine::Key::D);
  g.Frame();
  EXPECT_TRUE(g.launcher().isDebug);
  EXPECT_EQ(g.launcher().Aim.x, before.x) << "D turned the aim as well";
}
