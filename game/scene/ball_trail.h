// BallTrail: soft dots left behind a flying ball, at where it was a few frames before, smaller and
// fainter the older they are. Pictures only: they follow the ball's object and touch nothing.
// A ball that rests (or whose picture is hidden, one of a resting stack) shows none.
#pragma once
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace scene {

class BallTrail : public engine::Component {
 public:
  static constexpr int kHistory = 12;  ///< frames remembered
  std::vector<engine::Image*> dots;    ///< dot i sits (i + 1) * `spacing` frames back
  engine::Object* picture = nullptr;   ///< the ball's picture: no trail while it is hidden
  int spacing = 2;
  float minTravel = 0.05f;  ///< world units over the history below which the ball counts as resting
  float opacity = 0.45f;    ///< of the newest dot

  void OnEnable() override;
  void LateUpdate() override;
  static constexpr bool kLateUpdateDrawsOnly = true;  // left out of a scene nobody draws

 private:
  std::array<engine::Vec2, kHistory> past_{};
  int filled_ = 0;
  int head_ = 0;
};

}  // namespace scene
