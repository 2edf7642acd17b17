// Clicks through the pointer: press and release over the same button, the topmost hit wins,
// blocking panels, and clicks by object name for scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class ButtonTest : public ui_test::UiTest {
 protected:
  // A 200 x 100 button at a canvas point that records its clicks by name.
  Button* MakeButton(const std::string& name, Vec2 at, Object* parent = nullptr) {
    Object* o = scene.CreateObject(name, parent ? parent : canvas);
    o->SetLocalPosition(at);
    o->AddComponent<Image>()->size = {200, 100};
    auto* b = o->AddComponent<Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // A press, and a release the next frame, at canvas points. Gives pressOverControl of the
  // press frame.
  bool Tap(Vec2 pressAt, Vec2 releaseAt) {
    input->PointerDown(ScreenAt(pressAt));
    Step();
    const bool captured = Input::pressOverControl();
    input->PointerUp(ScreenAt(releaseAt));
    Step();
    return captured;
  }
  std::vector<std::string> clicks;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksOnce) {
  MakeButton("Play", {0, 300});
  EXPECT_TRUE(Tap({50, 320}, {-90, 280}));
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  Step(3);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(Input::pressOverControl());  // only the frame of the press
}

TEST_F(ButtonTest, ReleaseElsewhereOrPressElsewhereDoesNotClick) {
  MakeButton("Play", {0, 300});
  EXPECT_TRUE(Tap({0, 300}, {0, 0}));
  EXPECT_FALSE(Tap({0, 0}, {0, 300}));  // a press off every control is not captured
  EXPECT_TRUE(clicks.empty());
  // A drag that leaves and comes back over the button still clicks, as on a phone.
  input->PointerDown(ScreenAt({0, 300}));
  Step();
  input->PointerMove(ScreenAt({0, -500}));
  Step();
  input->PointerUp(ScreenAt({10, 310}));
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(ButtonTest, TopmostOfOverlappingButtonsWins) {
  Button* under = MakeButton("Under", {0, 0});
  MakeButton("Over", {50, 0});  // later sibling draws over
  Tap({25, 0}, {25, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
  Tap({-80, 0}, {-80, 0});  // only the lower one is there
  EXPECT_EQ(clicks.back(), "Under");

  clicks.clear();
  MakeButton("Child", {0, 0}, &under->gameObject());  // children draw over their parent...
  Tap({-80, 0}, {-80, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Child"});
  under->gameObject().SetAsLastSibling();  // ...and a parent moved to the end draws over "Over"
  Tap({25, 0}, {25, 0});
  EXPECT_EQ(clicks.back(), "Child");
  scene.Find("Child")->SetActive(false);  // inactive buttons are not there
  Tap({25, 0}, {25, 0});
  EXPECT_EQ(clicks.back(), "Under");
}

// The hit test keeps a list of the scene's widgets: ones made before the event system count, and
// the list stays right while hundreds come and go between presses.
TEST_F(ButtonTest, WidgetsMadeBeforeTheSystemAndAfterManyCameAndWentStillTakePresses) {
  Engine other;
  Scene& s = other.scene();
  Input* in = s.AddSystem(std::make_unique<Input>());
  s.CreateObject("Main Camera")->AddComponent<Camera>();
  Object* c = CreateCanvas(s);
  Object* early = s.CreateObject("Early", c);
  early->AddComponent<Image>()->size = {200, 100};
  int clicked = 0;
  early->AddComponent<Button>()->AddListener([&] { ++clicked; });
  s.AddSystem(std::make_unique<EventSystem>(s));
  auto tap = [&](Vec2 at) {
    in->PointerDown(ScreenAt(at));
    other.Frame(1 / 60.f);
    in->PointerUp(ScreenAt(at));
    other.Frame(1 / 60.f);
  };
  tap({0, 0});
  EXPECT_EQ(clicked, 1);

  for (int round = 0; round < 3; ++round) {
    std::vector<Object*> made;
    for (int i = 0; i < 150; ++i) {
      Object* o = s.CreateObject("Brick", c);
      o->SetLocalPosition({0, 500});
      o->AddComponent<Image>()->size = {10, 10};
      made.push_back(o);
    }
    for (std::size_t i = 0; i < made.size(); i += (i % 3 == 0) ? 1 : 2) s.Destroy(made[i]);
    other.Frame(1 / 60.f);
  }
  Object* late = s.CreateObject("Late", c);
  late->SetLocalPosition({0, -300});
  late->AddComponent<Image>()->size = {200, 100};
  late->AddComponent<Button>()->AddListener([&] { clicked += 10; });
  tap({0, 0});
  tap({0, -300});
  EXPECT_EQ(clicked, 12);
  // The bricks still there sit over nothing clickable.
  tap({0, 500});
  EXPECT_EQ(clicked, 12);
}

TEST_F(ButtonTest, PanelsBlockAndLabelsAndIconsDoNot) {
  Button* b = MakeButton("Buy", {0, 0});
  // An icon inside the button hands the press to it.
  Object* icon = scene.CreateObject("Icon", &b->gameObject());
  icon->AddComponent<Image>()->size = {50, 50};
  // A label drawn over it is not a raycast target.
  Object* label = scene.CreateObject("Price", canvas);
  label->AddComponent<Text>()->size = {400, 400};
  EXPECT_TRUE(Tap({0, 0}, {0, 0}));
  EXPECT_EQ(clicks.size(), 1u);

  // A panel drawn over the button takes the press without clicking anything.
  Object* panel = scene.CreateObject("Panel", canvas);
  panel->AddComponent<Image>()->size = {1080, 1920};
  EXPECT_FALSE(Tap({0, 0}, {0, 0}));
  EXPECT_EQ(clicks.size(), 1u);
  panel->GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(Tap({0, 0}, {0, 0}));
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, NonInteractableOrDisabledButtonsTakeNoClick) {
  Button* b = MakeButton("Pause", {0, 0});
  b->interactable = false;
  EXPECT_TRUE(Tap({0, 0}, {0, 0}));  // still a control under the finger
  EXPECT_TRUE(clicks.empty());
  b->interactable = true;
  // Disabled between press and release: no click.
  input->PointerDown(ScreenAt({0, 0}));
  Step();
  b->gameObject().SetActive(false);
  input->PointerUp(ScreenAt({0, 0}));
  Step();
  EXPECT_TRUE(clicks.empty());
  b->gameObject().SetActive(true);
  b->SetEnabled(false);
  EXPECT_FALSE(Tap({0, 0}, {0, 0}));  // a disabled button is no control; its image is just a picture
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, ListenersRunInOrderAndMayChangeTheList) {
  Button* b = MakeButton("B", {0, 0});
  b->AddListener([&] {
    clicks.push_back("second");
    b->RemoveAllListeners();
    b->AddListener([&] { clicks.push_back("later"); });
  });
  b->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "second"}));
  b->Click();
  EXPECT_EQ(clicks.back(), "later");
  EXPECT_EQ(b->listenerCount(), 1u);
}

TEST_F(ButtonTest, ClickObjectByName) {
  Button* play = MakeButton("BtnPlay", {0, 0});
  scene.CreateObject("NoButton", canvas);
  EXPECT_EQ(EventSystem::FindButtonOn(play->gameObject()), play);
  EXPECT_TRUE(EventSystem::ClickObject(scene, "BtnPlay"));
  EXPECT_EQ(clicks, std::vector<std::string>{"BtnPlay"});
  EXPECT_FALSE(EventSystem::ClickObject(scene, "Missing"));
  EXPECT_FALSE(EventSystem::ClickObject(scene, "NoButton"));
  play->interactable = false;
  EXPECT_FALSE(EventSystem::ClickObject(scene, "BtnPlay"));
  play->interactable = true;
  play->gameObject().SetActive(false);
  EXPECT_FALSE(EventSystem::ClickObject(scene, "BtnPlay"));
  // The first active one of that name is clicked.
  MakeButton("BtnPlay", {0, 500})->AddListener([&] { clicks.push_back("second"); });
  play->gameObject().SetActive(true);
  clicks.clear();
  EXPECT_TRUE(EventSystem::ClickObject(scene, "BtnPlay"));
  EXPECT_EQ(clicks, std::vector<std::string>{"BtnPlay"});
}

}  // namespace
