// Tutorial: the hint shown at the start of a new game, hidden by the first shot.
#pragma once
#include "platform/core/component.h"

namespace engine {
class Object;
}

class Tutorial : public engine::Component {
 public:
  engine::Object* tutorial = nullptr;  ///< the hint object (authored)

  /// Sets the hint's own active state to `active` if it differs.
  void ActiveTutorial(bool active);
};
