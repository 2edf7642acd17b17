// Little behaviours of the authored screens: icons and labels that follow stored state.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace scene {

/// Shows a stored integer (best level, coins) with a prefix each time its screen opens.
class StoredNumberLabel : public engine::Component {
 public:
  engine::Text* label = nullptr;
  std::string key;  ///< preference key read through the guarded store
  int defaultValue = 0;
  std::string prefix;  ///< text before the number

  void OnEnable() override;
};

/// Shifts its own object in x so that `child`, placed by the game anywhere, stays with its centre
/// within [minX, maxX] of this object's parent; the child's own position is left as the game set it.
class KeepChildInside : public engine::Component {
 public:
  engine::Object* child = nullptr;
  float minX = 0, maxX = 0;

  void LateUpdate() override;
};

/// Keeps `icon` and `label` side by side and centred as one group on this object's x = 0, the
/// icon first: the label's text may change (an amount counting up, another font), so its width
/// is measured again whenever it does.
class IconLabelRow : public engine::Component {
 public:
  engine::Object* icon = nullptr;
  float iconWidth = 0;
  engine::Text* label = nullptr;
  float gap = 0;

  void Start() override { Place(); }
  void LateUpdate() override;
  void Place();

 private:
  std::string placed_;
  float placedSize_ = -1;
};

}  // namespace scene
