// Two scale pulses of the board's pictures: PopIn grows a new cell's picture from small to its
// size with a little overshoot as the board slides, and NumberBump swells a number each time its
// text changes (the level). Both scale pictures only, never anything with a collider.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace scene {

class PopIn : public engine::Component {
 public:
  engine::Object* target = nullptr;  ///< the picture to grow (a child without a collider)
  float length = 0.3f;               ///< game seconds
  float from = 0.35f;                ///< starting scale

  void Start() override;
  void LateUpdate() override;

 private:
  float elapsed_ = 0;
};

class NumberBump : public engine::Component {
 public:
  engine::Text* text = nullptr;  ///< whose changes bump its object
  float length = 0.35f;          ///< game seconds
  float peak = 1.35f;            ///< scale at the swell's top

  void Start() override;
  void LateUpdate() override;

 private:
  std::string shown_;
  float left_ = 0;
};

/// Scale of a pop `u` of the way through (0..1): from `from` to an overshoot and back to 1.
float PopScale(float u, float from);

}  // namespace scene
