// The game played without a mouse, as a player at the keys or with a gamepad would: the menu's
// aim starts on PLAY, the arrows (or the stick) turn it, a fire key shoots, the pause key pauses
// and resumes, the store is entered with the menu ball and left with its back key.
#include <cmath>
#include <functional>
#include <string>

#include "game/board/level_manager.h"
#include "platform/input/input.h"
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
    ASSERT_EQ(headless::RunStep(g, step, &error), headless::StepOutcome::Continue) << headless::ScriptStepText(step) << ": " << error;
  }
  EXPECT_EQ(LevelManager::Instance->Level, 2);
}
