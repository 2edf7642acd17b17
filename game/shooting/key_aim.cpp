#include "game/shooting/key_aim.h"

#include <algorithm>
#include <cmath>

#include "game/shooting/shooting_rules.h"
#include "platform/input/input.h"

namespace {
using engine::Input;
using engine::Key;
using engine::PadButton;

constexpr float kDegrees = 180.f / 3.14159265f;
// The flattest shot the launcher keeps (its y raised to kMinAimY), on either side.
float MinAngle() { return std::asin(shooting_rules::kMinAimY) * kDegrees; }
float Clamp(float a) { return std::clamp(a, MinAngle(), 180.f - MinAngle()); }
}  // namespace

void KeyAim::PointAt(engine::Vec2 d) {
  angle_ = Clamp(d.y <= 0 && d.x == 0 ? 90.f : std::atan2(std::max(d.y, 0.f), d.x) * kDegrees);
  touched_ = false;
}

bool KeyAim::Update(float dt) {
  float turn = 0;
  // With developer keys on the letters are theirs (D is developer mode): the arrows aim then.
  const bool letters = !Input::DevKeysOn();
  if (Input::GetKey(Key::Left) || (letters && Input::GetKey(Key::A)) || Input::GetPadButton(PadButton::DpadLeft)) turn += 1;
  if (Input::GetKey(Key::Right) || (letters && Input::GetKey(Key::D)) || Input::GetPadButton(PadButton::DpadRight)) turn -= 1;
  if (turn != 0) {
    angle_ = Clamp(angle_ + turn * shooting_rules::kKeyTurnDegreesPerSecond * dt);
    touched_ = true;
  }
  // The stick points where the shot goes; pushed below the horizon it takes the nearest side.
  const engine::Vec2 s = Input::padStick();
  if (s.Length() >= shooting_rules::kStickAimThreshold) {
    angle_ = Clamp(std::atan2(std::max(s.y, 0.f), s.x) * kDegrees);
    touched_ = true;
  }
  return Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Return) || Input::GetPadButtonDown(PadButton::A);
}

engine::Vec2 KeyAim::direction() const {
  const float r = angle_ / kDegrees;
  return {std::cos(r), std::sin(r)};
}
