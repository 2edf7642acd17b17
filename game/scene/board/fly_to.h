// FlyTo: carries its object from where it was made to a counter on screen (a taken ball's "+1" to
// the ball count), rising first, then arcing in and shrinking. Looks only: the count itself
// changes where the game changes it.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace scene {

class FlyTo : public engine::Component {
 public:
  std::string targetPath;  ///< the counter: a path from a root of the scene ("GameScreen/BallCountRow/TextBallCount")
  float length = 0.7f;     ///< game seconds to arrive
  float rise = 0.9f;       ///< the first lift, world units

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 start_{};
  engine::Vec3 end_{};
  bool found_ = false;
  float elapsed_ = 0;
};

}  // namespace scene
