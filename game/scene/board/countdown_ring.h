// The revival offer's countdown as a ring of segments that drains second by second, with the
// count in the middle. The count the game shows never reads 0: when it reaches 0 the offer is
// declined in that same second, so the ring is simply empty.
#pragma once
#include <vector>

#include "platform/core/component.h"

class LoseConditional;

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace scene {

class CountdownRing : public engine::Component {
 public:
  LoseConditional* game = nullptr;
  engine::Text* count = nullptr;  ///< the text the game writes the count into
  std::vector<engine::Object*> segments;  ///< clockwise from the top
  int fullCount = 6;

  /// The share of the ring still lit for `count` seconds left, `since` seconds into the current one.
  static float Remaining(int count, float since, int full);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int last_ = -1;
  float since_ = 0;
};

}  // namespace scene
