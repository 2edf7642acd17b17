// Little behaviours of the authored screens: icons and labels that follow stored state.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace scene {

/// Shows a stored integer (best level, coins) with a prefix each time its screen opens.
class StoredNumberLabel : public engine::Component {
 public:
  engine::Text* label = nullptr;
  std::string key;     ///< preference key read through the guarded store
  int defaultValue = 0;
  std::string prefix;  ///< text before the number

  void OnEnable() override;
};

}  // namespace scene
