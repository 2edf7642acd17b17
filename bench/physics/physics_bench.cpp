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

#include "bench/physics/bare_box2d.h"
#include "bench/physics/sweep_only.h"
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
using namespace bench;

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

// The same balls over the same blocks with nothing but the exact sweeps.
struct SweepAloneScene {
  SweepOnly sweep;
  explicit SweepAloneScene(int balls) {
    for (const BlockSpec& b : Blocks()) {
      b2PolygonShape box;
      box.SetAsBox(b.size.x / 2, b.size.y / 2, b2Vec2(b.center.x, b.center.y), 0);
      sweep.AddPolygon(box);
    }
    sweep.Build();
    for (const BallSpec& b : Balls(balls)) {
      sweep.centres.emplace_back(b.position.x, b.position.y);
      sweep.velocities.emplace_back(b.velocity.x, b.velocity.y);
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  void Step() { sweep.Step(Time::kFixedDeltaTime, kRadius); }
};

void BM_SweepAlone(benchmark::State& state) {
  SweepAloneScene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.Step();
  benchmark::DoNotOptimize(s.sweep.centres.data());
}
BENCHMARK(BM_SweepAlone)->Arg(1000)->Arg(217)->Unit(benchmark::kMicrosecond);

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
    const auto sweep = reporter.cpuTime.find(std::string("BM_SweepAlone/") + balls);
    if (path != reporter.cpuTime.end() && sweep != reporter.cpuTime.end() && sweep->second > 0) {
      const double n = std::stod(balls);
      std::printf("%s balls: per ball-step, ball path %.1f ns, sweep alone %.1f ns: %.2f times (target <= 1.5)\n", balls,
                  path->second * 1e3 / n, sweep->second * 1e3 / n, path->second / sweep->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
