// Screen transitions: one clip per pair "<From> to <To>" on the canvas (which carries
// GameManager). Each fades to black, swaps the screens at the midpoint and calls the entry point
// of the screen entered there; the launch clip fades in on the menu.
#include <array>
#include <string>

#include "game/flow/game_manager.h"
#include "game/scene/screens.h"
#include "game/scene/tuning.h"
#include "platform/core/check.h"
#include "platform/ui/animator.h"

namespace scene::detail {

namespace {

struct ScreenInfo {
  const char* name;  // as in the clip names: "Menu", "Game", "Store"
  const char* path;  // the screen root under the canvas
  void (GameManager::*enter)();
};

constexpr std::array<ScreenInfo, 3> kScreens{{
    {"Menu", "MenuScreen", &GameManager::StartMenu},
    {"Game", "GameScreen", &GameManager::StartGaming},
    {"Store", "StoreScreen", &GameManager::StartStore},
}};

void Enter(const ScreenInfo& to) {
  if (GameManager* gm = GameManager::Instance; ENGINE_CHECK(gm != nullptr, "a screen transition without the game flow"))
    (gm->*to.enter)();
}

engine::AnimationClip Transition(const ScreenInfo& from, const ScreenInfo& to) {
  using engine::Prop;
  const float L = tuning::kTransitionLength, M = tuning::kTransitionSwap;
  engine::AnimationClip clip{std::string(from.name) + " to " + to.name, L, false};
  clip.Key("Fade", Prop::Active, {{0, 1}, {L, 0}});
  clip.Key("Fade", Prop::Alpha, {{0, 0}, {M, 1}, {L, 0}});
  float enterAt = M;
  for (const ScreenInfo& s : kScreens) {
    if (&s == &to && &s == &from) {
      // The same screen again: off at the swap and on a moment later, so it starts afresh.
      enterAt = M + tuning::kTransitionRestartGap;
      clip.Key(s.path, Prop::Active, {{0, 1}, {M, 0}, {enterAt, 1}});
    } else if (&s == &to) {
      clip.Key(s.path, Prop::Active, {{0, 0}, {M, 1}});
    } else if (&s == &from) {
      clip.Key(s.path, Prop::Active, {{0, 1}, {M, 0}});
    } else {
      clip.Key(s.path, Prop::Active, {{0, 0}});
    }
  }
  const ScreenInfo* target = &to;
  clip.Event(enterAt, std::string("Start") + to.name, [target] { Enter(*target); });
  return clip;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> BuildTransitions(GameScene&) {
  using engine::Prop;
  auto ctrl = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip launch{"Launch", tuning::kLaunchFade, false};
  launch.Key("Fade", Prop::Active, {{0, 1}, {tuning::kLaunchFade, 0}});
  launch.Key("Fade", Prop::Alpha, {{0, 1}, {tuning::kLaunchFade, 0}});
  launch.Key("MenuScreen", Prop::Active, {{0, 1}});
  launch.Key("GameScreen", Prop::Active, {{0, 0}});
  launch.Key("StoreScreen", Prop::Active, {{0, 0}});
  const ScreenInfo* menu = &kScreens[0];
  launch.Event(0, "StartMenu", [menu] { Enter(*menu); });
  ctrl->State(std::move(launch));
  for (const ScreenInfo& from : kScreens)
    for (const ScreenInfo& to : kScreens) ctrl->State(Transition(from, to));
  ctrl->defaultState = "Launch";
  return ctrl;
}

}  // namespace scene::detail
