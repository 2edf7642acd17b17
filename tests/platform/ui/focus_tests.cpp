// The focus without a pointer: the d-pad and the arrows move it to the nearest reachable control
// of the topmost open scope, a face button or Enter clicks it (and nobody after sees that key),
// a ring is drawn round it, a pointer press hides it, and a shared scope gives its keys to the
// game until Up enters it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Reads the keys after the navigator, as the launcher does.
class KeyReader : public Component {
 public:
  void Update() override {
    if (Input::GetKeyDown(Key::Return) || Input::GetPadButtonDown(PadButton::A)) ++fires;
  }
  int fires = 0;
};

class FocusTest : public ui_test::UiTest {
 protected:
  FocusTest() { nav = scene.AddSystem(std::make_unique<FocusNavigator>(scene)); }

  Object* Scope(const std::string& name, FocusScope::Keys keys = FocusScope::Keys::Own) {
    Object* o = scene.CreateObject(name, canvas);
    o->AddComponent<FocusScope>()->keys = keys;
    return o;
  }
  Button* MakeButton(Object* parent, const std::string& name, Vec2 at) {
    Object* o = scene.CreateObject(name, parent);
    o->SetLocalPosition(at);
    o->AddComponent<Image>()->size = {160, 100};
    auto* b = o->AddComponent<Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // A dim over everything before it, as a panel's backdrop.
  void Dim(Object* panel) {
    auto* img = scene.CreateObject("Dim", panel)->AddComponent<Image>();
    img->size = {kReferenceWidth, kReferenceHeight};
    img->color = {0, 0, 0, 128};
  }
  void Key(Key k) {
    input->KeyDown(k);
    input->KeyUp(k);
    Step();
  }
  void Pad(PadButton b) {
    input->PadButtonDown(b);
    input->PadButtonUp(b);
    Step();
  }
  std::string Focused() const {
    Button* b = nav->focused();
    return b ? b->gameObject().name : "";
  }

  FocusNavigator* nav = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(FocusTest, TheDpadGoesToTheNearestControlThatWayAndAClicksIt) {
  // A B C       B is nearer below-left of E than D is straight left, but D is straight ahead.
  //   D   E
  Object* s = Scope("Panel");
  MakeButton(s, "A", {-400, 300});
  MakeButton(s, "B", {0, 300});
  MakeButton(s, "C", {400, 300});
  MakeButton(s, "D", {-400, 0});
  MakeButton(s, "E", {300, 0});
  Step();
  EXPECT_EQ(Focused(), "") << "no focus before the keys or the pad are used";
  Pad(PadButton::DpadRight);
  EXPECT_EQ(Focused(), "A") << "the first press shows the focus where it starts, without moving";
  struct Case {
    PadButton press;
    const char* lands;
  } path[] = {{PadButton::DpadRight, "B"}, {PadButton::DpadRight, "C"}, {PadButton::DpadRight, "C"},
              {PadButton::DpadDown, "E"},  {PadButton::DpadLeft, "D"},  {PadButton::DpadUp, "A"}};
  for (const Case& c : path) {
    Pad(c.press);
    EXPECT_EQ(Focused(), c.lands);
  }
  Pad(PadButton::DpadRight);
  Pad(PadButton::A);
  Key(Key::Return);
  Key(Key::Space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B", "B"}));
}

TEST_F(FocusTest, OnlyTheTopmostPanelsReachableControlsTakeTheFocus) {
  Object* screen = Scope("Screen");
  MakeButton(screen, "Back", {-400, 800});
  MakeButton(screen, "Shop", {0, 0});
  Object* panel = Scope("Panel");
  panel->SetActive(false);
  Dim(panel);
  MakeButton(panel, "Close", {400, 600});
  Button* off = MakeButton(panel, "Locked", {0, -300});
  off->interactable = false;
  Button* faded = MakeButton(panel, "Faded", {-400, -300});
  faded->gameObject().alpha = 0;
  MakeButton(panel, "Buy", {0, 200});
  Object* cover = scene.CreateObject("Cover", panel);  // a card laid over a control
  cover->SetLocalPosition({0, 200});
  cover->AddComponent<Image>()->size = {300, 200};
  MakeButton(panel, "Video", {0, -600});

  Key(Key::Down);
  Key(Key::Down);
  EXPECT_EQ(Focused(), "Shop");
  panel->SetActive(true);
  Step();
  EXPECT_EQ(Focused(), "Close") << "the panel opens on its first reachable control";
  Key(Key::Down);  // past the covered, the locked and the faded ones
  EXPECT_EQ(Focused(), "Video");
  for (::engine::Key k : {Key::Left, Key::Right, Key::Up}) Key(k);
  EXPECT_EQ(Focused(), "Close") << "nothing but Close and Video can be reached";
  panel->SetActive(false);
  Step();
  EXPECT_EQ(Focused(), "Shop") << "closing the panel gives the focus back where it was";
}

TEST_F(FocusTest, ATapAnywhereBackdropWithAPictureOverItsMiddleIsReached) {
  Object* reveal = Scope("Reveal");
  Button* backdrop = MakeButton(reveal, "Continue", {0, 0});
  backdrop->widget()->size = {kReferenceWidth, kReferenceHeight};
  scene.CreateObject("Picture", reveal)->AddComponent<Image>()->size = {400, 400};
  Key(Key::Down);
  EXPECT_EQ(Focused(), "Continue");
  Key(Key::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Continue"});
}

TEST_F(FocusTest, TheRingIsDrawnRoundTheControlAndAPointerPressHidesIt) {
  Object* s = Scope("Panel");
  Button* play = MakeButton(s, "Play", {100, -200});
  Key(Key::Up);
  ASSERT_EQ(Focused(), "Play");
  Object* ring = nav->ring();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeInHierarchy());
  EXPECT_EQ(scene.roots().back().get(), ring) << "drawn after everything else";
  const Rect control = play->widget()->WorldRect();
  Rect around = control;
  for (Object* line : ring->FindChild("Line")->ActiveDescendants()) {
    const Rect bar = line->GetComponent<Image>()->WorldRect();
    // Every bar lies outside the control, and together they enclose it.
    const bool outside =
        bar.min.x >= control.max.x || bar.max.x <= control.min.x || bar.min.y >= control.max.y || bar.max.y <= control.min.y;
    EXPECT_TRUE(outside) << line->name;
    around = {{std::min(around.min.x, bar.min.x), std::min(around.min.y, bar.min.y)},
              {std::max(around.max.x, bar.max.x), std::max(around.max.y, bar.max.y)}};
  }
  EXPECT_LT(around.min.x, control.min.x);
  EXPECT_LT(around.min.y, control.min.y);
  EXPECT_GT(around.max.x, control.max.x);
  EXPECT_GT(around.max.y, control.max.y);

  input->PointerDown(ScreenAt({-400, 600}));
  Step();
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(ring->activeSelf());
  input->PointerUp(ScreenAt({-400, 600}));
  Step();
  Key(Key::Return);  // brings it back, and clicks nothing yet
  EXPECT_EQ(Focused(), "Play");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, AClickThatClosesThePanelDoesNotReachTheGameInTheSameFrame) {
  Object* panel = Scope("Panel");
  Button* resume = MakeButton(panel, "Resume", {0, 0});
  resume->AddListener([panel] { panel->SetActive(false); });
  auto* game = scene.CreateObject("Launcher")->AddComponent<KeyReader>();
  Pad(PadButton::Start);
  Pad(PadButton::A);
  Key(Key::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Resume"});
  EXPECT_EQ(game->fires, 1) << "the pad's A went to the control; only the next Enter is the game's";
}

TEST_F(FocusTest, ASharedScopeLeavesTheKeysToTheGameUntilUpEntersIt) {
  Object* menu = Scope("Menu", FocusScope::Keys::Share);
  MakeButton(menu, "Leaderboard", {400, 800});
  MakeButton(menu, "Settings", {-400, 800});
  auto* game = scene.CreateObject("Launcher")->AddComponent<KeyReader>();
  Key(Key::Return);
  Key(Key::Left);
  EXPECT_FALSE(FocusNavigator::OwnsKeys());
  EXPECT_EQ(Focused(), "");
  Key(Key::Up);
  EXPECT_TRUE(FocusNavigator::OwnsKeys());
  EXPECT_EQ(Focused(), "Leaderboard");
  Key(Key::Left);
  Key(Key::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Settings"});
  Key(Key::Down);  // nothing below: back to the game
  EXPECT_FALSE(FocusNavigator::OwnsKeys());
  EXPECT_EQ(Focused(), "");
  Key(Key::Return);
  EXPECT_EQ(game->fires, 2);
}

}  // namespace
