// The controls as laid out on the real scene: every one sized by a button style role with labels
// no smaller than the style's, none on top of another where they show together, all of them on
// the screen, and the pause panel hiding the play under it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/collection/select_item.h"
#include "game/online/feedback.h"
#include "game/scene/button_style.h"
#include "platform/core/object.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"

using namespace game_test;
using engine::Object;
using engine::Rect;

namespace {

namespace bs = button_style;

void Walk(Object* o, const std::function<void(Object*)>& visit) {
  visit(o);
  for (const auto& c : o->children()) Walk(c.get(), visit);
}

/// The controls under `root` that show now.
std::vector<Object*> ShownControls(Object* root) {
  std::vector<Object*> out;
  Walk(root, [&](Object* o) {
    if (o->activeInHierarchy() && o->GetComponent<engine::Button>() && o->GetComponent<engine::Image>()) out.push_back(o);
  });
  return out;
}

Rect RectOf(Object* o) { return o->GetComponent<engine::Image>()->WorldRect(); }

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool Inside(const Rect& inner, const Rect& outer) { return outer.Contains(inner.min) && outer.Contains(inner.max); }

/// What the player sees under `root`: no two controls overlap, and each lies on the screen.
void ExpectLaidOut(HeadlessGame& game, Object* root) {
  const Rect screen = RectOf(game.refs().pausePanel);  // the panel's dim covers the screen
  const std::vector<Object*> shown = ShownControls(root);
  ASSERT_FALSE(shown.empty()) << root->name;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(Inside(RectOf(shown[i]), screen)) << shown[i]->name << " leaves the screen";
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(Overlap(RectOf(shown[i]), RectOf(shown[j]))) << shown[i]->name << " overlaps " << shown[j]->name;
  }
}

/// The object of that name anywhere on the canvas, shown or not.
Object* Find(HeadlessGame& game, const std::string& name) {
  Object* found = nullptr;
  Walk(game.refs().canvas, [&](Object* o) {
    if (!found && o->name == name) found = o;
  });
  EXPECT_NE(found, nullptr) << name;
  return found;
}

}  // namespace

TEST(Controls, EverySizedByARoleWithLabelsNoSmallerThanTheStyle) {
  HeadlessGame game;
  // Pictures that are pressed, not controls of the style: the kind buttons, the chest, the
  // simulated video's whole screen, the held chest reveal's.
  auto picture = [](const std::string& name) {
    return name.rfind("BtnBall_", 0) == 0 || name == "BtnChest" || name == "VideoPanel" || name == "RevealContinue";
  };
  const std::vector<engine::Vec2> roles = {bs::kPrimarySize, bs::kSecondarySize, bs::kTileSize, bs::kIconSize, bs::kOfferSize};
  int controls = 0;
  Walk(game.refs().canvas, [&](Object* o) {
    auto* img = o->GetComponent<engine::Image>();
    if (!o->GetComponent<engine::Button>() || !img || picture(o->name)) return;
    ++controls;
    EXPECT_NE(std::find(roles.begin(), roles.end(), img->size), roles.end())
        << o->name << " is " << img->size.x << " x " << img->size.y;
    if (Object* caption = o->FindChild("Caption")) {
      EXPECT_GE(caption->GetComponent<engine::Text>()->fontSize, bs::kMinLabel) << o->name;
    }
  });
  EXPECT_GT(controls, 20) << "the walk found the controls";
}

TEST(Controls, NoneOverlapsAnotherOnTheStoreItsShopAndTheOnlinePanels) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterStore());
  Object* store = Find(game, "StoreScreen");
  // The store at its fullest: both skin arrows, the evolve control and the coins video at once.
  for (const char* optional : {"BtnArrowLeft", "BtnArrowRight", "BtnEvolve", "BtnAdCoins"}) Find(game, optional)->SetActive(true);
  {
    SCOPED_TRACE("store");
    ExpectLaidOut(game, store);
  }
  ASSERT_TRUE(game.Click("BtnShop"));
  game.Seconds(1.f);
  {
    SCOPED_TRACE("coin shop");
    ExpectLaidOut(game, Find(game, "CoinShop"));
  }
  ASSERT_TRUE(game.Click("BtnShopClose"));
  game.refs().selectItem->CraftObject->Play("Evolve Panel In");
  game.Seconds(1.f);
  {
    SCOPED_TRACE("evolve panel");
    ExpectLaidOut(game, Find(game, "EvolvePanel"));
  }
  game.refs().selectItem->CraftObject->Play("Idle");

  Feedback::Instance->ActiveDownloadWarning({{33, 300, 4}, SaveSummary{1250, 2000000000, 999}});
  game.Seconds(1.f);
  {
    SCOPED_TRACE("download warning");
    ExpectLaidOut(game, Find(game, "DownloadWarning"));
  }
  Object* board = Find(game, "LeaderboardPanel");
  board->SetActive(true);
  {
    SCOPED_TRACE("leaderboard");
    ExpectLaidOut(game, board);
  }
}

TEST(Controls, ThePausePanelHidesTheTutorialHintUnderIt) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  Object* hint = game.refs().tutorialHint;
  ASSERT_TRUE(hint->activeInHierarchy()) << "a new game shows the hint";
  ASSERT_TRUE(game.Click("BtnPause"));
  {
    SCOPED_TRACE("pause panel");
    ExpectLaidOut(game, game.refs().pausePanel);
  }
  // An opaque card under the panel's controls covers every part of the hint.
  Object* card = game.refs().pausePanel->FindChild("Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetComponent<engine::Image>()->color.a, 255);
  Walk(hint, [&](Object* o) {
    const engine::Widget* w = o->GetComponent<engine::Image>();
    if (!w) w = o->GetComponent<engine::Text>();
    if (w) {
      EXPECT_TRUE(Inside(w->WorldRect(), RectOf(card))) << o->name;
    }
  });
}
