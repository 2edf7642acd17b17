#include "platform/ui/button.h"

#include "platform/core/object.h"
#include "platform/ui/widget.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
  // A listener may change the list (or deactivate this button); run the list as it was.
  const auto snapshot = listeners_;
  for (const auto& fn : snapshot) fn();
}

Widget* Button::widget() const { return GetComponent<Widget>(); }

}  // namespace engine
