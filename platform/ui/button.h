// Button: click listeners on an object whose Widget is the hit rectangle. The EventSystem
// delivers pointer clicks; scripts and tests call Click directly.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Widget;

class Button : public Component {
 public:
  /// A button that is not interactable still takes the presses that land on it, but never clicks.
  bool interactable = true;

  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  std::size_t listenerCount() const { return listeners_.size(); }
  /// Calls every listener in the order they were added. Listeners added or removed by a listener
  /// take effect from the next click.
  void Click();

  /// The widget on the same object that gives the hit rectangle, or null.
  Widget* widget() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
