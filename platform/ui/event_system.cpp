#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/check.h"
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

// Where an object comes in the hierarchy's order: the index among the roots, then among the
// siblings at each level down.
std::vector<std::size_t> HierarchyPath(const Object& o) {
  std::vector<std::size_t> path;
  for (const Object* p = &o; p; p = p->parent()) path.push_back(p->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
  for (Widget* w : scene.FindObjectsOfType<Widget>(true)) Register(*w);
}

void EventSystem::Register(Widget& w) {
  if (w.registered_) return;
  // Holes are also closed here, so a scene that makes and drops widgets without a press stays small.
  if (holes_ > 64 && holes_ * 2 > widgets_.size()) Compact();
  w.registered_ = true;
  w.slot_ = widgets_.size();
  widgets_.push_back(&w);
}

// A turn destroys hundreds of widgets: each leaves a hole in its own slot.
void EventSystem::Unregister(Widget& w) {
  if (!w.registered_) return;
  w.registered_ = false;
  if (!ENGINE_CHECK(w.slot_ < widgets_.size() && widgets_[w.slot_] == &w, "EventSystem: a widget not in its slot")) return;
  widgets_[w.slot_] = nullptr;
  ++holes_;
}

void EventSystem::Compact() const {
  std::size_t n = 0;
  for (Widget* w : widgets_)
    if (w) {
      w->slot_ = n;
      widgets_[n++] = w;
    }
  widgets_.resize(n);
  holes_ = 0;
}

Button* EventSystem::ButtonAt(Vec2 world) const { return ButtonsAt({world}).front(); }

std::vector<Button*> EventSystem::ButtonsAt(const std::vector<Vec2>& world) const {
  if (holes_ != 0) Compact();
  // The last hit in hierarchy order is on top (drawn last); the order is worked out only between
  // two hits, which are few.
  std::vector<const Object*> top(world.size(), nullptr);
  std::vector<std::vector<std::size_t>> topPath(world.size());
  for (const Widget* w : widgets_) {
    const Object& o = w->gameObject();
    if (!o.activeInHierarchy() || o.destroyed() || !IsHitCandidate(*w)) continue;
    for (std::size_t i = 0; i < world.size(); ++i) {
      if (top[i] == &o || !w->ContainsWorldPoint(world[i])) continue;
      if (!top[i]) {
        top[i] = &o;
        continue;
      }
      if (topPath[i].empty()) topPath[i] = HierarchyPath(*top[i]);
      std::vector<std::size_t> path = HierarchyPath(o);
      if (topPath[i] < path) {
        top[i] = &o;
        topPath[i] = std::move(path);
      }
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
    // With no camera the point cannot be tested, so the press is forgotten and a later release
    // cannot click.
    pressed_.Reset(nullptr);
    return;
  }
  // One lookup serves both edges, so a press and release in the same frame can click.
  Button* under = ButtonAt(cam->ScreenToWorldPoint(input->position()).xy());
  if (input->pressed()) {
    pressed_.Reset(under);
    if (under) input->CapturePress();
  }
  if (input->released()) {
    Button* pressed = pressed_.get();
    // Cleared before the click, so a listener already sees no pressed button.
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
