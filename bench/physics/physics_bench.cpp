// Cost of our physics step against bare Box2D stepping the same bodies the same way, and of the
// frame loop's per-object callbacks. The game's worst case: 1000 balls at full speed over a full
// board, stepped in Box2D as Box2D does by default (one step of 8 velocity iterations per fixed
// step) and as the game did before its balls had a path of their own (two sub-steps of 16); and
// the same balls on the ball path, which is what the game runs now (bench/game/flight measures it
// on the real scene).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using namespace engine;

constexpr float kW = 10.8f, kH = 19.2f;  // walled box, world units
constexpr float kRadius = 0.2f, kSpeed = 20.f;
constexpr int kRows = 9, kCols = 6;
constexpr float kInset = 0.3f, kBrick = 1.2f;  // gaps of 0.5, wider than a ball
constexpr float kCell = (kW - 2 * kInset) / kCols;
constexpr int kBallLayer = 8;
constexpr int kWarmUpSteps = 100;  // let the balls spread over the board before timing

struct BlockSpec {
  Vec2 center, size;
};
struct BallSpec {
  Vec2 position, velocity;
};

std::vector<BlockSpec> Blocks() {
  std::vector<BlockSpec> b = {{{-0.5f, kH / 2}, {1, kH + 2}},
                              {{kW + 0.5f, kH / 2}, {1, kH + 2}},
                              {{kW / 2, -0.5f}, {kW + 2, 1}},
                              {{kW / 2, kH + 0.5f}, {kW + 2, 1}}};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      b.push_back({{kInset + kCell * (c + 0.5f), kH - 0.5f - kCell * (r + 0.5f)}, {kBrick, kBrick}});
  return b;
}

std::vector<BallSpec> Balls(int count) {
  Random::Seed(2024);
  std::vector<BallSpec> out;
  const float top = kH - 0.5f - kCell * kRows - kRadius;
  for (int i = 0; i < count; ++i) {
    const float a = Random::Range(0.f, 2 * kPi);
    out.push_back(
        {{Random::Range(kRadius, kW - kRadius), Random::Range(kRadius, top)}, {kSpeed * std::cos(a), kSpeed * std::sin(a)}});
  }
  return out;
}

// What the game hangs on every ball: a component called every step.
class BallBehaviour : public Component {
 public:
  void FixedUpdate() override {}
};

struct OurScene {
  Engine engine;
  PhysicsWorld* world = nullptr;
  explicit OurScene(int balls, int subSteps = 1, int velocityIterations = 8, bool ballPath = false) {
    Log::SetEcho(false);
    Scene& s = engine.scene();
    world = s.AddSystem(std::make_unique<PhysicsWorld>());
    world->gravity = {0, 0};
    world->subSteps = subSteps;
    world->ballPath = ballPath;
    world->velocityIterations = velocityIterations;
    world->SetContinuousPhysics(false);
    world->IgnoreLayerCollision(kBallLayer, kBallLayer);
    for (const BlockSpec& b : Blocks()) {
      Object* o = s.CreateObject("block");
      o->SetPosition(b.center);
      auto* c = o->AddComponent<BoxCollider2D>();
      c->size = b.size;
      c->friction = 0;
    }
    for (const BallSpec& b : Balls(balls)) {
      Object* o = s.CreateObject("ball");
      o->layer = kBallLayer;
      o->SetPosition(b.position);
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->gravityScale = 0;
      auto* c = o->AddComponent<CircleCollider2D>();
      c->radius = kRadius;
      c->restitution = 1;
      c->friction = 0;
      o->AddComponent<BallBehaviour>();
      rb->SetVelocity(b.velocity);
    }
    s.RunPendingStarts();
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  void Step() {
    engine.scene().FixedUpdateAll();
    world->FixedStep(Time::kFixedDeltaTime);
  }
};

struct BareScene {
  b2World world{b2Vec2(0, 0)};
  int subSteps = 1, velocityIterations = 8;
  explicit BareScene(int balls, int steps, int iterations) : subSteps(steps), velocityIterations(iterations) {
    world.SetContinuousPhysics(false);
    for (const BlockSpec& b : Blocks()) {
      b2BodyDef def;
      def.position.Set(b.center.x, b.center.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(b.size.x / 2, b.size.y / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0;
      body->CreateFixture(&fd);
    }
    for (const BallSpec& b : Balls(balls)) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.gravityScale = 0;
      def.position.Set(b.position.x, b.position.y);
      def.linearVelocity.Set(b.velocity.x, b.velocity.y);
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0;
      fd.restitution = 1;
      fd.filter.categoryBits = 2;  // balls ignore each other
      fd.filter.maskBits = 0xFFFF & ~2;
      body->CreateFixture(&fd);
      b2MassData md{1.f, b2Vec2(0, 0), 0.f};
      body->SetMassData(&md);
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  void Step() {
    const float h = Time::kFixedDeltaTime / static_cast<float>(subSteps);
    for (int i = 0; i < subSteps; ++i) world.Step(h, velocityIterations, 3);
  }
};

// Args: balls (1000 is the stress case, 217 a long late-game turn), Box2D steps per fixed step,
// velocity iterations.
void Stepping(benchmark::internal::Benchmark* b) {
  for (int balls : {1000, 217}) {
    b->Args({balls, 1, 8});
    b->Args({balls, 2, 16});
  }
}

void BM_OurFixedStep(benchmark::State& state) {
  OurScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) s.Step();
  state.counters["bodies"] = s.world->bodyCount();
  state.counters["contacts"] = s.world->contactCount();
}
BENCHMARK(BM_OurFixedStep)->Apply(Stepping)->Unit(benchmark::kMicrosecond);

// The same balls on the ball path (exact sweeps; sub-steps and iterations do not apply).
void BM_OurFixedStepBallPath(benchmark::State& state) {
  OurScene s(static_cast<int>(state.range(0)), 1, 8, true);
  for (auto _ : state) s.Step();
  state.counters["on_ball_path"] = s.world->ballPathCount();
}
BENCHMARK(BM_OurFixedStepBallPath)->Arg(1000)->Arg(217)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
  BareScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) s.Step();
  state.counters["bodies"] = s.world.GetBodyCount();
  int touching = 0;
  for (b2Contact* c = s.world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
  state.counters["contacts"] = touching;
}
BENCHMARK(BM_BareBox2DStep)->Apply(Stepping)->Unit(benchmark::kMicrosecond);

// The whole frame at one fixed step per frame: also Update and LateUpdate over 3000 components.
// Args: Box2D steps per fixed step, velocity iterations.
void BM_OurFrame_1000Balls(benchmark::State& state) {
  OurScene s(1000, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    s.engine.Frame(Time::kFixedDeltaTime);
    if (s.engine.lastFixedSteps() != 1) state.SkipWithError("not one fixed step per frame");
  }
}
BENCHMARK(BM_OurFrame_1000Balls)->Args({1, 8})->Args({2, 16})->Unit(benchmark::kMicrosecond);

class Ticker : public Component {
 public:
  long long ticks = 0;
  void Update() override { ++ticks; }
};

void BM_Frame_2000ObjectsWithUpdate(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  Object* root = engine.scene().CreateObject("root");
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 2000; ++i) tickers.push_back(engine.scene().CreateObject("o", root)->AddComponent<Ticker>());
  engine.Frame(1 / 60.f);
  for (auto _ : state) engine.Frame(1 / 60.f);
  benchmark::DoNotOptimize(tickers.back()->ticks);
}
BENCHMARK(BM_Frame_2000ObjectsWithUpdate)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers the times so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> cpuTime;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        cpuTime[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* args : {"1000/1/8", "217/1/8", "1000/2/16", "217/2/16"}) {
    const auto ours = reporter.cpuTime.find(std::string("BM_OurFixedStep/") + args);
    const auto bare = reporter.cpuTime.find(std::string("BM_BareBox2DStep/") + args);
    if (ours != reporter.cpuTime.end() && bare != reporter.cpuTime.end() && bare->second > 0)
      std::printf("balls/sub-steps/iterations %s: our step / bare Box2D step = %.3f (target <= 1.25)\n", args,
                  ours->second / bare->second);
  }
  for (const char* balls : {"1000", "217"}) {
    const auto path = reporter.cpuTime.find(std::string("BM_OurFixedStepBallPath/") + balls);
    const auto bare = reporter.cpuTime.find(std::string("BM_BareBox2DStep/") + balls + "/1/8");
    if (path != reporter.cpuTime.end() && bare != reporter.cpuTime.end() && path->second > 0)
      std::printf("%s balls: bare Box2D step (1 x 8) / our step on the ball path = %.1f\n", balls, bare->second / path->second);
  }
  benchmark::Shutdown();
  return 0;
}
