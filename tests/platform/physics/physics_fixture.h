// Shared set-up for the physics tests: an engine with a physics world, helpers that build balls,
// walls and bricks, and a component that records the contacts it is told about.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace engine::test {

/// What a component heard from the physics, in order.
struct Heard {
  std::string kind;  ///< "collision" or "trigger"
  std::string otherTag;
  Object* other = nullptr;
  Vec2 normal{};
};

class Recorder : public Component {
 public:
  std::vector<Heard> heard;
  std::function<void(const Heard&)> onHeard;  ///< runs after recording

  void OnCollisionEnter(const Collision& c) override { Push({"collision", c.other->tag, c.other, {c.normalX, c.normalY}}); }
  void OnTriggerEnter(Object& other) override { Push({"trigger", other.tag, &other, {}}); }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& h : heard) n += h.kind == kind;
    return n;
  }

 private:
  void Push(Heard h) {
    heard.push_back(h);
    if (onHeard) onHeard(heard.back());
  }
};

/// An engine with a physics world and the builders; PhysicsTest is one, and a test can make more
/// (one per case of a table).
class PhysicsStage {
 public:
  PhysicsStage() {
    Log::SetEcho(false);
    world = scene().AddSystem(std::make_unique<PhysicsWorld>());
    world->gravity = {0, 0};
    world->SetContinuousPhysics(false);
  }

  Scene& scene() { return engine.scene(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world->FixedStep(Time::kFixedDeltaTime);
  }

  /// A dynamic ball in world units, no gravity, bouncy and frictionless like the game's.
  Object* Ball(Vec2 pos, Vec2 velocity, float radius = 0.2f, Object* parent = nullptr, const std::string& tag = "Player") {
    Object* o = scene().CreateObject("ball", parent);
    o->tag = tag;
    o->SetPosition(pos);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->restitution = 1;
    c->friction = 0;
    rb->SetVelocity(velocity);
    return o;
  }

  /// A static box (no Rigidbody2D) centred at `center`, world units.
  Object* Block(Vec2 center, Vec2 size, const std::string& tag = "", Object* parent = nullptr, bool trigger = false) {
    Object* o = scene().CreateObject(tag.empty() ? "block" : tag, parent);
    o->tag = tag;
    o->SetPosition(center);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    c->friction = 0;
    return o;
  }

  /// Four walls one unit thick around the box [0, w] x [0, h], tagged "StopPlaying".
  void Walls(float w, float h) {
    Block({-0.5f, h / 2}, {1, h + 2}, "StopPlaying");
    Block({w + 0.5f, h / 2}, {1, h + 2}, "StopPlaying");
    Block({w / 2, -0.5f}, {w + 2, 1}, "StopPlaying");
    Block({w / 2, h + 0.5f}, {w + 2, 1}, "StopPlaying");
  }

  static Vec2 Pos(const Object* o) { return o->position().xy(); }
  static Rigidbody2D* Body(const Object* o) { return o->GetComponent<Rigidbody2D>(); }

  Engine engine;
  PhysicsWorld* world = nullptr;
};

class PhysicsTest : public ::testing::Test, public PhysicsStage {};

}  // namespace engine::test
