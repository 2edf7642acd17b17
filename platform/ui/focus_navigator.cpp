#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tuning.h"
#include "platform/ui/widget.h"

namespace engine {

namespace {

struct Direction {
  Key key;
  PadButton pad;
  Vec2 to;
};
constexpr Direction kDirections[] = {{Key::Up, PadButton::DpadUp, {0, 1}},
                                     {Key::Down, PadButton::DpadDown, {0, -1}},
                                     {Key::Left, PadButton::DpadLeft, {-1, 0}},
                                     {Key::Right, PadButton::DpadRight, {1, 0}}};
constexpr Key kActivateKeys[] = {Key::Return, Key::Space};

// The keys a player without a mouse plays with; any of them, the pad's buttons or its stick
// bring the focus into view.
bool KeysOrPadUsed() {
  // Asked every frame, and on most nothing went down at all.
  const Input* in = Input::Current();
  if (!in || !in->anyDown()) return Input::padStick().x != 0 || Input::padStick().y != 0;
  for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Return, Key::Space, Key::Escape})
    if (Input::GetKeyDown(k)) return true;
  for (int b = 0; b < kPadButtonCount; ++b)
    if (Input::GetPadButtonDown(static_cast<PadButton>(b))) return true;
  return Input::padStick().x != 0 || Input::padStick().y != 0;
}

// Sibling indices from the root down: later in this order is drawn later, over what came before.
std::vector<std::size_t> HierarchyPath(const Object& obj) {
  std::vector<std::size_t> path;
  for (const Object* o = &obj; o; o = o->parent()) path.push_back(o->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

bool Below(const Object& obj, const Object& root) {
  for (const Object* o = &obj; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// A control's own checks, before the question of whether a press would reach it.
bool Shown(const Button& b) {
  if (!b.isActiveAndEnabled() || !b.interactable || b.gameObject().destroyed()) return false;
  const Widget* w = b.widget();
  if (!w || !w->isActiveAndEnabled() || w->DrawAlpha() <= 0) return false;
  const Rect r = w->WorldRect();
  return r.width() > 0 && r.height() > 0;
}

Vec2 CenterOf(const Button& b) { return b.widget()->WorldRect().center(); }

// Where a press may land on a control: its middle and eight points around it, so a control
// whose middle lies under its own picture or a label (a tap-anywhere backdrop) still counts.
constexpr int kSamples = 9;
void AddSamples(const Button& b, std::vector<Vec2>& out) {
  const Rect r = b.widget()->WorldRect();
  const Vec2 c = r.center();
  out.push_back(c);
  for (float fx : {-1.f, 0.f, 1.f})
    for (float fy : {-1.f, 0.f, 1.f})
      if (fx != 0 || fy != 0) out.push_back({c.x + fx * r.width() / 3, c.y + fy * r.height() / 3});
}

}  // namespace

void FocusScope::Awake() {
  if (auto* nav = scene().GetSystem<FocusNavigator>()) nav->Register(*this);
}

void FocusScope::OnEnable() { last_.Reset(nullptr); }  // each opening starts on its first control

FocusNavigator* FocusNavigator::Current() {
  Scene* s = Scene::Current();
  return s ? s->GetSystem<FocusNavigator>() : nullptr;
}

bool FocusNavigator::OwnsKeys() {
  const FocusNavigator* nav = Current();
  return nav && nav->owns_;
}

FocusScope* FocusNavigator::TopScope() const {
  // Most frames have one scope open (the screen's); the order is only worked out between two.
  FocusScope* top = nullptr;
  std::vector<std::size_t> topPath;
  for (const Ref<FocusScope>& ref : scopes_) {
    FocusScope* s = ref.get();
    // isActiveAndEnabled, inline: every frame asks it of every scope.
    if (!s || !s->enabled() || s->destroyed() || !s->gameObject().activeInHierarchy() || s->gameObject().destroyed())
      continue;
    if (!top) {
      top = s;
      continue;
    }
    if (topPath.empty()) topPath = HierarchyPath(top->gameObject());
    std::vector<std::size_t> path = HierarchyPath(s->gameObject());
    if (topPath < path) {
      top = s;
      topPath = std::move(path);
    }
  }
  return top;
}

bool FocusNavigator::Reachable(const Button& b, const FocusScope& scope) const {
  if (!Shown(b) || !Below(b.gameObject(), scope.gameObject())) return false;
  const EventSystem* events = scene_.GetSystem<EventSystem>();
  if (!events) return true;
  if (events->ButtonAt(CenterOf(b)) == &b) return true;
  std::vector<Vec2> at;
  AddSamples(b, at);
  const std::vector<Button*> hit = events->ButtonsAt(at);
  return std::find(hit.begin(), hit.end(), &b) != hit.end();
}

std::vector<Button*> FocusNavigator::Candidates(const FocusScope& scope) const {
  std::vector<Button*> shown;
  for (Button* b : scope.gameObject().GetComponentsInChildren<Button>())
    if (Shown(*b)) shown.push_back(b);
  const EventSystem* events = scene_.GetSystem<EventSystem>();
  if (!events || shown.empty()) return shown;
  // Only what a press would land on: nothing under a dim, a fade or a panel. Most controls are
  // reached at their middle; the others are asked again at their eight other points.
  std::vector<Vec2> at;
  for (const Button* b : shown) at.push_back(CenterOf(*b));
  const std::vector<Button*> hitMiddle = events->ButtonsAt(at);
  std::vector<Button*> missed;
  at.clear();
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (hitMiddle[i] != shown[i]) {
      missed.push_back(shown[i]);
      AddSamples(*shown[i], at);
    }
  const std::vector<Button*> hit = events->ButtonsAt(at);
  std::vector<Button*> out;
  std::size_t m = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (hitMiddle[i] == shown[i]) {
      out.push_back(shown[i]);
      continue;
    }
    const auto first = hit.begin() + static_cast<std::ptrdiff_t>(m++ * kSamples);
    if (std::find(first, first + kSamples, shown[i]) != first + kSamples) out.push_back(shown[i]);
  }
  return out;
}

Button* FocusNavigator::Resolve(FocusScope& scope) const {
  if (Button* b = scope.last_.get(); b && Reachable(*b, scope)) return b;
  if (Button* b = scope.first.get(); b && Reachable(*b, scope)) return b;
  const std::vector<Button*> all = Candidates(scope);
  return all.empty() ? nullptr : all.front();
}

bool FocusNavigator::Owns(const FocusScope* scope) const {
  return scope && (scope->keys == FocusScope::Keys::Own || (entered_ && scope == scope_.get()));
}

Button* FocusNavigator::focused() const {
  if (!shown_) return nullptr;
  FocusScope* scope = TopScope();
  return Owns(scope) ? Resolve(*scope) : nullptr;
}

void FocusNavigator::ProcessInput() {
  Input* in = scene_.GetSystem<Input>();
  if (!in) return;
  if (in->pressed()) {
    shown_ = false;
    entered_ = false;
  }
  const bool wasShown = shown_;
  if (KeysOrPadUsed()) shown_ = true;

  FocusScope* scope = TopScope();
  if (scope != scope_.get()) {
    entered_ = false;
    scope_.Reset(scope);
  }
  owns_ = false;
  if (!scope) return;
  if (scope->keys == FocusScope::Keys::Share && !entered_) {
    // Up is the one direction the game's aim leaves alone.
    if (!Input::GetKeyDown(Key::Up) && !Input::GetPadButtonDown(PadButton::DpadUp)) return;
    if (!Resolve(*scope)) return;
    entered_ = true;
    in->TakeKeyDown(Key::Up);
    in->TakePadButtonDown(PadButton::DpadUp);
  }
  owns_ = true;

  // The keys are the focus's now: the launcher, reading them after this, must not see them go
  // down too (a click that closes a panel would fire a shot in the same frame).
  Vec2 move{};
  bool moved = false;
  for (const Direction& d : kDirections)
    if (Input::GetKeyDown(d.key) || Input::GetPadButtonDown(d.pad)) {
      move = d.to;
      moved = true;
      in->TakeKeyDown(d.key);
      in->TakePadButtonDown(d.pad);
    }
  bool activate = Input::GetPadButtonDown(PadButton::A);
  in->TakePadButtonDown(PadButton::A);
  for (Key k : kActivateKeys) {
    activate = activate || Input::GetKeyDown(k);
    in->TakeKeyDown(k);
  }
  // A press that brought the focus into view only shows where it is.
  if (!wasShown) return;
  if (moved) Move(*scope, move);
  owns_ = Owns(scope);  // a Down out of a shared scope gives the keys back from the next frame
  if (activate && owns_) {
    if (Button* b = Resolve(*scope)) {
      scope->last_.Reset(b);
      b->Click();
    }
  }
}

void FocusNavigator::Move(FocusScope& scope, Vec2 to) {
  Button* from = Resolve(scope);
  if (!from) return;
  const Vec2 at = CenterOf(*from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Button* b : Candidates(scope)) {
    if (b == from) continue;
    const Vec2 d = CenterOf(*b) - at;
    const float along = d.x * to.x + d.y * to.y;
    if (along <= ui_tuning::kFocusMinStep * kWorldPerCanvas) continue;
    const float across = std::fabs(d.x * to.y - d.y * to.x);
    const float score = along + ui_tuning::kFocusAcrossWeight * across;
    if (score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  if (best) scope.last_.Reset(best);
  else if (scope.keys == FocusScope::Keys::Share && to.y < 0) entered_ = false;  // down, out of the controls
}

void FocusNavigator::EndFrame() { PlaceRing(focused()); }

void FocusNavigator::PlaceRing(Button* on) {
  if (!on) {
    if (Object* r = ring_.get()) r->SetActive(false);
    return;
  }
  if (!ring_) {
    // Two layers of four bars: a dark edge under a bright line reads on light and dark plates.
    Object* root = scene_.CreateObject("FocusRing");
    for (bool edge : {true, false}) {
      Object* group = scene_.CreateObject(edge ? "Edge" : "Line", root);
      for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        auto* img = scene_.CreateObject(side, group)->AddComponent<Image>();
        img->color = edge ? ui_tuning::kFocusRingEdgeColor : ui_tuning::kFocusRingColor;
        img->raycastTarget = false;
      }
    }
    ring_.Reset(root);
  }
  Object& root = *ring_.get();
  if (scene_.roots().back().get() != &root) root.SetAsLastSibling();
  root.SetActive(true);

  const float gap = ui_tuning::kFocusRingGap * kWorldPerCanvas;
  const float t = ui_tuning::kFocusRingWidth * kWorldPerCanvas;
  const float edge = ui_tuning::kFocusRingEdge * kWorldPerCanvas;
  Rect r = on->widget()->WorldRect();
  r = {{r.min.x - gap, r.min.y - gap}, {r.max.x + gap, r.max.y + gap}};
  const Vec2 c = r.center();
  for (std::size_t layer = 0; layer < 2; ++layer) {
    const float e = layer == 0 ? edge : 0;  // the edge reaches past the line on every side
    Object* group = root.GetChild(layer);
    const struct {
      Vec2 at, size;
    } bars[4] = {{{c.x, r.max.y + t / 2}, {r.width() + 2 * t + 2 * e, t + 2 * e}},
                 {{c.x, r.min.y - t / 2}, {r.width() + 2 * t + 2 * e, t + 2 * e}},
                 {{r.min.x - t / 2, c.y}, {t + 2 * e, r.height() + 2 * e}},
                 {{r.max.x + t / 2, c.y}, {t + 2 * e, r.height() + 2 * e}}};
    for (std::size_t i = 0; i < 4; ++i) {
      Object* bar = group->GetChild(i);
      bar->SetLocalPosition({bars[i].at.x, bars[i].at.y, 0});
      bar->GetComponent<Image>()->size = bars[i].size;
    }
  }
}

}  // namespace engine
