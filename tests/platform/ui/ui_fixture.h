// A headless engine with the systems the interface needs, a camera at the origin and a canvas.
#pragma once
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    input = scene.AddSystem(std::make_unique<engine::Input>());
    events = scene.AddSystem(std::make_unique<engine::EventSystem>(scene));
    animators = scene.AddSystem(std::make_unique<engine::AnimatorSystem>(scene));
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    canvas = engine::CreateCanvas(scene);
  }
  ~UiTest() override { engine::Time::SetTimeScale(1); }

  void Step(int frames = 1, float dt = 1 / 60.f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  /// Screen point over a canvas point (camera at the origin, 0.01 canvas scale).
  static engine::Vec2 ScreenAt(engine::Vec2 canvasPoint) {
    return {engine::kReferenceWidth / 2 + canvasPoint.x, engine::kReferenceHeight / 2 + canvasPoint.y};
  }

  engine::Engine engine;
  engine::Scene& scene = engine.scene();
  engine::Input* input = nullptr;
  engine::EventSystem* events = nullptr;
  engine::AnimatorSystem* animators = nullptr;
  engine::Object* canvas = nullptr;
};

}  // namespace ui_test
