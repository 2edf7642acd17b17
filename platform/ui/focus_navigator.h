// The interface without a pointer. A FocusScope marks the root of a panel or a screen whose
// controls the keys and the gamepad may reach; the FocusNavigator moves a focus among the
// controls of the topmost open scope with the d-pad or the arrow keys (to the nearest control in
// that direction), clicks the focused one with the pad's A, Enter or Space, and draws a ring
// round it. The focus shows once the keys or the pad are used and hides on a pointer press.
// Add the navigator after the EventSystem: it asks it which control a press would land on, so a
// control under a dim, a fade or another panel is never focused.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {

class Button;
class Input;
class Object;

class FocusScope : public Component {
 public:
  /// Who has the arrows, Enter, Space and the pad's d-pad and A while this is the topmost open
  /// scope. Own: the focus (a dialog, a screen of controls). Share: the game (the menu and the
  /// game aim with them) until Up enters the scope's controls; a Down with no control below, or
  /// a pointer press, gives them back.
  enum class Keys { Own, Share };
  Keys keys = Keys::Own;
  /// Focused first each time the scope opens; null: its first reachable control in hierarchy
  /// order.
  Ref<Button> first;

  void Awake() override;
  void OnEnable() override;

 private:
  friend class FocusNavigator;
  Ref<Button> last_;  // where the player left the focus in this opening
};

class FocusNavigator : public System {
 public:
  explicit FocusNavigator(Scene& scene) : scene_(scene) {}

  void ProcessInput() override;
  /// Places the ring after the frame's updates and animations, where the control now is.
  void EndFrame() override;

  /// The current scene's navigator has the keys this frame (the game's key readers leave them).
  static bool OwnsKeys();
  static FocusNavigator* Current();

  /// The control the focus shows on, or null while it is hidden or nothing can be reached.
  Button* focused() const;
  /// The ring's root object (the last root, so it draws over everything); null until it first
  /// showed.
  Object* ring() const { return ring_.get(); }

  /// A scope takes part from its creation on (FocusScope::Awake).
  void Register(FocusScope& scope) { scopes_.push_back(&scope); }

 private:
  FocusScope* TopScope() const;
  bool Reachable(const Button& b, const FocusScope& scope) const;
  std::vector<Button*> Candidates(const FocusScope& scope) const;
  /// The scope's control the focus is on: where the player left it, else the first one.
  Button* Resolve(FocusScope& scope) const;
  bool Owns(const FocusScope* scope) const;
  void Move(FocusScope& scope, Vec2 direction);
  void PlaceRing(Button* on);

  Scene& scene_;
  std::vector<Ref<FocusScope>> scopes_;
  Ref<FocusScope> scope_;  // the topmost open scope as of the last input phase
  bool shown_ = false;     // the keys or the pad were used since the last pointer press
  bool entered_ = false;   // a shared scope was entered with Up
  bool owns_ = false;
  Ref<Object> ring_;
};

}  // namespace engine
