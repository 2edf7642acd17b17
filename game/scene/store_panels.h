// Panels of the store screen that clips switch in and out: a layer object that is always active
// carries the animator, and its child "Panel" is what shows.
#pragma once
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/animator_controller.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace scene::detail {

struct PanelLayer {
  engine::Object* layer = nullptr;
  engine::Object* panel = nullptr;  ///< "Panel", hidden until a clip brings it in
  engine::Animator* animator = nullptr;
};

/// A layer at `pos` under `parent` with an empty "Panel" and an animator on `controller`.
PanelLayer MakePanelLayer(engine::Object* parent, const std::string& name, engine::Vec2 pos,
                          std::shared_ptr<engine::AnimatorController> controller);

/// The state that hides "Panel".
engine::AnimationClip PanelIdle();
/// `state`: "Panel" shows, fading and growing in; with `hold` >= 0 it fades out after `hold`
/// seconds and the state leaves for "Idle" (give the controller the exit), otherwise it stays.
engine::AnimationClip PanelIn(const std::string& state, float hold = -1);
/// A controller with "Idle" and `state` (leaving for "Idle" at its end when it fades out).
std::shared_ptr<engine::AnimatorController> PanelController(const std::string& state, float hold = -1);

}  // namespace scene::detail
