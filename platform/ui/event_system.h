// EventSystem: turns the frame's pointer press and release into button clicks. Add it to the
// scene after the Input system (systems run in the order they were added), so it sees the
// frame's input and marks a press it takes before any Update reads Input::pressOverControl().
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {

class Button;
class Widget;

class EventSystem : public System {
 public:
  /// Picks up the widgets that already exist; later ones register themselves when they awake.
  explicit EventSystem(Scene& scene);

  /// A press over a button takes the press (Input::CapturePress); a release over the same
  /// button clicks it, if it is still active, enabled and interactable.
  void ProcessInput() override;

  /// The button a press at this world point would land on: the topmost hit widget (drawn last,
  /// that is last in hierarchy order) decides, and the button is on its object or the nearest
  /// ancestor. Null when the topmost hit has no button or nothing is hit.
  Button* ButtonAt(Vec2 world) const;
  /// ButtonAt for each point, in one walk over the scene.
  std::vector<Button*> ButtonsAt(const std::vector<Vec2>& world) const;
  /// The button pressed and not yet released, or null.
  Button* pressedButton() const { return pressed_.get(); }

  /// The Button component on this object (enabled or not), or null.
  static Button* FindButtonOn(Object& obj);
  /// Clicks the button on the first active object named `objectName`. False when there is no
  /// such object, it has no active and enabled button, or the button is not interactable.
  static bool ClickObject(Scene& scene, const std::string& objectName);
  /// The same click, made by the game itself for a key or a pad button: not recorded, since the
  /// recording already holds the key that led to it (a replay would click twice).
  static bool ClickObjectUnrecorded(Scene& scene, const std::string& objectName);

  void Register(Widget& w);
  void Unregister(Widget& w);

 private:
  Scene& scene_;
  Ref<Button> pressed_;
  // Every widget of the scene, so a hit test looks at them and not at every object's components.
  // Null where one went, until the next hit test compacts the list.
  mutable std::vector<Widget*> widgets_;
  mutable std::size_t holes_ = 0;
  void Compact() const;
};

}  // namespace engine
