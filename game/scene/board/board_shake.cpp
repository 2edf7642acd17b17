/*
 * Counts brick breaks and, when enough fall close together, jitters the camera's draw offset.
 * Break arms the timer that LateUpdate runs down; Settle zeroes timer and offset on expiry,
 * disable or destroy, so the picture never stays displaced.
 */
#include "game/scene/board/board_shake.h"

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/time.h"

namespace scene {

BoardShake* BoardShake::Instance = nullptr;

void BoardShake::Awake() { Instance = this; }

void BoardShake::OnDestroy() {
  Settle();
  if (Instance == this) Instance = nullptr;
}

void BoardShake::OnDisable() { Settle(); }

void BoardShake::Break() {
  const double now = engine::Time::time();
  // The window runs from its first break and doesn't slide: at 0, 0.10 and 0.13 s, the third opens
  // a new one.
  if (windowStart_ < 0 || now - windowStart_ > window) {
    windowStart_ = now;
    breaksInWindow_ = 0;
  }
  if (++breaksInWindow_ >= breaksToShake) shakeLeft_ = length;
}

void BoardShake::LateUpdate() {
  if (shakeLeft_ <= 0) return;
  shakeLeft_ -= engine::Time::deltaTime();
  if (shakeLeft_ <= 0) {
    Settle();
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Two unrelated frequencies, so it jitters rather than swings, fading out.
  const float k = shakeLeft_ / length, t = (length - shakeLeft_) * 60.f;
  cam->drawOffset = {amplitude * k * std::sin(t * 1.9f), amplitude * k * std::cos(t * 2.7f)};
}

void BoardShake::Settle() {
  shakeLeft_ = 0;
  if (engine::Camera* cam = engine::Camera::main()) cam->drawOffset = {};
}

}  // namespace scene
