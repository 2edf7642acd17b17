// Gamepads through SDL's own game controller layer, with SDL's virtual pad standing in for one
// plugged in: it is announced, its buttons and stick come through in the engine's terms, and
// pulling it out lets go of what it held.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/input/sdl_gamepads.h"

namespace engine {
namespace {

TEST(StickAxis, DeadZoneThenTheRestOfTheTravel) {
  struct Case {
    int raw;
    float want;
  };
  const Case cases[] = {
      {0, 0.f}, {3000, 0.f}, {-6000, 0.f},  // resting drift
      {32767, 1.f}, {-32768, -1.f},         // full travel
      {static_cast<int>(32767 * 0.6f), 0.5f}, {static_cast<int>(-32767 * 0.6f), -0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(StickAxis(c.raw), c.want, 1e-3) << c.raw;
}

class SdlGamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!pads.Start(&why)) GTEST_SKIP() << "no SDL game controller support here: " << why;
  }
  void TearDown() override {
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    pads.Stop();
  }
  // Every event SDL has for us, translated.
  std::vector<PadEvent> Pump() {
    std::vector<PadEvent> out;
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      for (const PadEvent& p : pads.Translate(e)) out.push_back(p);
    return out;
  }
  static bool Has(const std::vector<PadEvent>& events, PadEvent::Kind kind, std::optional<PadButton> button = std::nullopt) {
    for (const PadEvent& p : events)
      if (p.kind == kind && (!button || p.button == *button)) return true;
    return false;
  }
  SdlGamepads pads;
  int device = -1;
};

TEST_F(SdlGamepadsTest, PluggedInPressedAndPulledOut) {
  device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  auto events = Pump();
  ASSERT_TRUE(Has(events, PadEvent::Kind::Connected)) << "the plugged-in pad was not announced";
  EXPECT_EQ(pads.connected(), 1);
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  events = Pump();
  EXPECT_TRUE(Has(events, PadEvent::Kind::ButtonDown, PadButton::A));
  EXPECT_TRUE(Has(events, PadEvent::Kind::ButtonDown, PadButton::Start));
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_RELEASED);
  EXPECT_TRUE(Has(Pump(), PadEvent::Kind::ButtonUp, PadButton::Start));

  // Pushed up and to the right: y comes up positive, as the game's aim wants it.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  events = Pump();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, PadEvent::Kind::Stick);
  EXPECT_NEAR(events.back().stick.x, 1.f, 1e-3);
  EXPECT_NEAR(events.back().stick.y, 1.f, 1e-3);
  // A drift inside the dead zone is no news once the stick is back at rest.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  Pump();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 2000);
  EXPECT_FALSE(Has(Pump(), PadEvent::Kind::Stick));

  // Pulled out with A still held: A is let go, then the pad is gone.
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  device = -1;
  events = Pump();
  EXPECT_TRUE(Has(events, PadEvent::Kind::ButtonUp, PadButton::A));
  EXPECT_TRUE(Has(events, PadEvent::Kind::Disconnected));
  EXPECT_EQ(pads.connected(), 0);
}

}  // namespace
}  // namespace engine
