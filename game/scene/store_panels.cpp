/*
 * Builds pop-up panels that an animator fades in and, when asked to, out again. The animator sits
 * on the layer while its clips switch the child, so hiding a panel leaves the animator that must
 * bring it back in place. Both clips find the child by the name "Panel", which has to match the
 * one given in MakePanelLayer.
 */
#include "game/scene/store_panels.h"

#include "game/scene/store_tuning.h"
#include "game/scene/ui_build.h"
#include "platform/core/object.h"
#include "platform/ui/animator.h"

namespace scene::detail {

namespace st = store_tuning;

PanelLayer MakePanelLayer(engine::Object* parent, const std::string& name, engine::Vec2 pos,
                          std::shared_ptr<engine::AnimatorController> controller) {
  PanelLayer p;
  p.layer = MakeObject(parent, name, pos);
  p.panel = MakeObject(p.layer, "Panel", {0, 0});
  p.panel->SetActive(false);
  p.animator = p.layer->AddComponent<engine::Animator>();
  p.animator->controller = std::move(controller);
  return p;
}

engine::AnimationClip PanelIdle() {
  engine::AnimationClip idle{"Idle", 0, false};
  idle.Key("Panel", engine::Prop::Active, {{0, 0}});
  return idle;
}

engine::AnimationClip PanelIn(const std::string& state, float hold) {
  const bool leaves = hold >= 0;
  // With kPanelIn at 0.25, a hold of 2 starts the fade-out at 2.25 and ends at 2.5; a negative
  // hold ends at 0.25.
  const float outStart = st::kPanelIn + hold, end = leaves ? outStart + st::kPanelIn : st::kPanelIn;
  engine::AnimationClip in{state, end, false};
  in.Key("Panel", engine::Prop::Active, {{0, 1}, {end, leaves ? 0.f : 1.f}})
      .Key("Panel", engine::Prop::LocalScale, {{0, 0.85f}, {st::kPanelIn, 1}});
  if (leaves) in.Key("Panel", engine::Prop::Alpha, {{0, 0}, {st::kPanelIn, 1}, {outStart, 1}, {end, 0}});
  else in.Key("Panel", engine::Prop::Alpha, {{0, 0}, {st::kPanelIn, 1}});
  return in;
}

std::shared_ptr<engine::AnimatorController> PanelController(const std::string& state, float hold) {
  auto ctrl = std::make_shared<engine::AnimatorController>();
  ctrl->State(PanelIdle()).State(PanelIn(state, hold));
  // A staying panel gets no exit, since Idle would switch it off.
  if (hold >= 0) ctrl->Exit(state, "Idle");
  ctrl->defaultState = "Idle";
  return ctrl;
}

}  // namespace scene::detail
