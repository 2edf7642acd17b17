// LineRenderer: one straight segment between two world points with a width and colour gradient
// from start to end. Hidden with Component::SetEnabled(false).
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_tuning.h"

namespace engine {

class LineRenderer : public Component {
 public:
  static constexpr int kPositionCount = 2;

  float startWidth = ui_tuning::kDefaultLineWidth;  ///< world units at point 0
  float endWidth = ui_tuning::kDefaultLineWidth;    ///< world units at point 1
  Color32 startColor{255, 255, 255, 255};           ///< colour at point 0
  Color32 endColor{255, 255, 255, 255};             ///< colour at point 1

  int positionCount() const { return kPositionCount; }
  /// Index 0 or 1; other indices are misuse and change nothing.
  void SetPosition(int index, Vec3 worldPoint);
  /// Index 0 or 1; other indices are misuse and give the origin.
  Vec3 GetPosition(int index) const;
  void SetGradient(Color32 start, Color32 end) {
    startColor = start;
    endColor = end;
  }

 private:
  Vec3 points_[kPositionCount]{};
};

}  // namespace engine
