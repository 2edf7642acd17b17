#include "platform/ui/event_system.h"

#include "platform/core/camera.h"
#include "platform/core/recording.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"

namespace engine {

namespace {

// A widget takes part when it is a raycast target or the hit rectangle of a button.
bool IsHitCandidate(const Widget& w) {
  if (!w.isActiveAndEnabled()) return false;
  if (w.raycastTarget) return true;
  const Button* b = w.GetComponent<Button>();
  return b && b->isActiveAndEnabled();
}

Button* ActiveButtonOn(const Object& obj) {
  for (const auto& c : obj.components())
    if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

Button* EventSystem::ButtonAt(Vec2 world) const { return ButtonsAt({world}).front(); }

std::vector<Button*> EventSystem::ButtonsAt(const std::vector<Vec2>& world) const {
  std::vector<const Object*> top(world.size(), nullptr);
  for (Object* o : scene_.ActiveObjects()) {
    if (o->destroyed()) continue;
    for (const auto& c : o->components()) {
      const auto* w = dynamic_cast<const Widget*>(c.get());
      if (!w || !IsHitCandidate(*w)) continue;
      for (std::size_t i = 0; i < world.size(); ++i)
        if (w->ContainsWorldPoint(world[i])) top[i] = o;  // later objects draw over earlier ones
    }
  }
  std::vector<Button*> out(world.size(), nullptr);
  for (std::size_t i = 0; i < world.size(); ++i)
    for (const Object* o = top[i]; o; o = o->parent())
      if (Button* b = ActiveButtonOn(*o)) {
        out[i] = b;
        break;
      }
  return out;
}

void EventSystem::ProcessInput() {
  Input* input = scene_.GetSystem<Input>();
  Camera* cam = Camera::main();
  if (!input) return;
  if (!input->pressed() && !input->released()) return;
  if (!cam) {
    pressed_.Reset(nullptr);
    return;
  }
  Button* under = ButtonAt(cam->ScreenToWorldPoint(input->position()).xy());
  if (input->pressed()) {
    pressed_.Reset(under);
    if (under) input->CapturePress();
  }
  if (input->released()) {
    Button* pressed = pressed_.get();
    pressed_.Reset(nullptr);
    if (!input->releaseCancelled() && pressed && pressed == under && pressed->interactable) pressed->Click();
  }
}

Button* EventSystem::FindButtonOn(Object& obj) { return obj.GetComponent<Button>(); }

bool EventSystem::ClickObject(Scene& scene, const std::string& objectName) {
  if (recording::Active()) recording::Record("click " + objectName);
  return ClickObjectUnrecorded(scene, objectName);
}

bool EventSystem::ClickObjectUnrecorded(Scene& scene, const std::string& objectName) {
  Object* obj = scene.Find(objectName);
  if (!obj) return false;
  Button* b = ActiveButtonOn(*obj);
  if (!b || !b->interactable) return false;
  b->Click();
  return true;
}

}  // namespace engine
