// Balls in flight on the real game scene, as a player meets them: N balls all in the air over a
// full board of generated rows (bricks that do not break: each gets its full life back between
// the timed steps, so the board stays put). Measured: one fixed step (every FixedUpdate, the
// physics step, its contacts) and one 60 Hz frame at time scale 4 (three or four fixed steps,
// the frame's Update and LateUpdate), mean and worst. Beside them, in the same run: the same
// scene with the ball path off (Box2D, stepped as the game did before it: two sub-steps of 16
// iterations), bare Box2D stepping the same shapes and balls, and the ball path's sweep alone
// over the same shapes and balls, the floor under the step. Balls that land are thrown up again
// between the timed steps.
// Targets: at time scale 4, 2000 balls within 1.5 ms a frame at the worst, 1000 within 4 ms; a
// step with 2000 balls at most 2.2 times one with 1000, and per ball at most 1.5 times the sweep.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/headless/game_session.h"
#include "bench/physics/sweep_only.h"
#include "game/board/brick.h"
#include "game/board/level_manager.h"
#include "game/flow/game_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/stored_bounds.h"
#include "game/scene/layout.h"
#include "game/scene/tuning.h"
#include "game/shared/game_flow_state.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "game/shooting/shooting_rules.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace {

constexpr int kRows = 7;
constexpr int kLife = stored_bounds::kMaxBrickLife;  // the strongest a saved game holds: none breaks in a run
/// World units per second: the game's shot.
constexpr float kSpeed =
    static_cast<float>(tuning::kForce) * shooting_rules::kStreamForceFactor * engine::Time::kFixedDeltaTime / tuning::kBallMass;
// Where balls are thrown up from: the open floor under the board, world units.
constexpr float kLeft = layout::kPlayfieldLeft / 100.f + 0.3f, kRight = layout::kPlayfieldRight / 100.f - 0.3f;
constexpr float kLow = layout::kFloorY / 100.f + 0.3f, kHigh = (layout::kBoardTop - (kRows + 0.5f) * layout::kCellSize) / 100.f;

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string Board(int balls) {
  std::mt19937 rng(217);
  SaveGameData r;
  for (int i = 0; i < kRows; ++i) {
    GridsState row;
    for (int j = 0; j < kRowCells; ++j) {
      const auto k = static_cast<std::size_t>(j);
      const int code = rng() % 3 ? (rng() % 2 ? 0 : 1 + static_cast<int>(rng() % 4)) : kCellEmpty;
      row.typeBrick[k] = code;
      row.totalLifeBrick[k] = row.lifeBrick[k] = IsBrickCode(code) ? kLife : 0;
    }
    r.gridList.push_back(row);
  }
  r.ballsAmount = balls;
  r.level = balls;
  return ToJsonText(r);
}

struct Throw {
  engine::Vec2 position, velocity;
};

// The game scene with `balls` balls in the air.
class Flight {
 public:
  explicit Flight(int balls, bool ballPath) : rng_(2024) {
    engine::Log::SetEcho(false);
    session_ = std::make_unique<headless::GameSession>();
    headless::GameSession& g = *session_;
    PlayerSaves::SetString("Json", Board(balls));
    g.Frame();
    g.AimAt("BtnPlay");
    // Until the screen's transition is over too: the board slides into place under it, and balls
    // thrown up before it lands fly through an empty field (and it then lands on top of them).
    g.RunUntil([&] { return g.gameManager().StateScene == GAMING; }, 20);
    g.RunUntilWaiting(20);
    ok = static_cast<int>(g.launcher().allBalls.size()) == balls && BricksInPlay();
    world = engine::PhysicsWorld::Current();
    if (!ballPath) {
      world->ballPath = false;
      world->subSteps = 2;
      world->velocityIterations = 16;
    }
    BallController& bc = g.launcher();
    bc.StateBall = PLAYING;
    for (Ball* b : bc.allBalls) Launch(*b);
    for (int i = 0; i < 50; ++i) Step();  // spread them over the board
    for (Brick* b : GameFlowState::Instance->allBricks) b->life = kLife;
    hits = 0;
  }

  Throw NextThrow() {
    std::uniform_real_distribution<float> x(kLeft, kRight), y(kLow, kHigh), a(0.35f, engine::kPi - 0.35f);
    const float angle = a(rng_);
    return {{x(rng_), y(rng_)}, {kSpeed * std::cos(angle), kSpeed * std::sin(angle)}};
  }
  void Launch(Ball& b) {
    const Throw t = NextThrow();
    b.StateInstanceBall = EnumStateEachBall::PLAYING;
    b.waitingAll = false;
    b.col->SetEnabled(true);
    const float z = b.gameObject().position().z;
    b.gameObject().SetPosition({t.position.x, t.position.y, z});
    b.SetVelocity(t.velocity);
  }
  /// Every brick below the board's top and above the floor, where the balls are.
  static bool BricksInPlay() {
    const auto& bricks = GameFlowState::Instance->allBricks;
    return !bricks.empty() && std::all_of(bricks.begin(), bricks.end(), [](const Brick* b) {
      const float y = b->gameObject().position().y;
      return y < layout::kBoardTop / 100.f && y > kHigh;
    });
  }
  /// Lives the bricks lost since the last call (the hits they took).
  static long long BrickHits() {
    long long n = 0;
    for (const Brick* b : GameFlowState::Instance->allBricks) n += kLife - b->life;
    return n;
  }
  /// Balls that landed go up again (and those that fell through the floor line: landing is the
  /// frame's business, and a run of fixed steps alone would leave them falling through empty
  /// space); no ball is ever the turn's last, and every brick is back at full life.
  void Relaunch() {
    hits += BrickHits();
    BallController& bc = session_->launcher();
    bc.countBallsOver = 1 << 30;
    bc.StateBall = PLAYING;
    for (Ball* b : bc.allBalls)
      if (b->StateInstanceBall != EnumStateEachBall::PLAYING || b->gameObject().position().y < kLow - 0.5f) Launch(*b);
    for (Brick* b : GameFlowState::Instance->allBricks) b->life = kLife;
  }
  void Step() {
    Relaunch();
    session_->scene().FixedUpdateAll();
    world->FixedStep(engine::Time::kFixedDeltaTime);
  }
  headless::GameSession& game() { return *session_; }
  std::vector<Throw> Balls() const {
    std::vector<Throw> out;
    for (Ball* b : session_->launcher().allBalls) out.push_back({b->gameObject().position().xy(), b->velocity()});
    return out;
  }

  bool ok = false;
  engine::PhysicsWorld* world = nullptr;
  long long hits = 0;  ///< brick hits seen by Relaunch

 private:
  std::unique_ptr<headless::GameSession> session_;
  std::mt19937 rng_;
};

// The same shapes and balls in a b2World of their own.
class Bare {
 public:
  Bare(Flight& f, int subSteps, int iterations) : subSteps_(subSteps), iterations_(iterations), flight_(f) {
    world_.SetContinuousPhysics(false);
    std::vector<const engine::Collider2D*> ballColliders;
    for (Ball* b : f.game().launcher().allBalls) ballColliders.push_back(b->col);
    const b2BodyDef groundDef;
    b2Body* ground = world_.CreateBody(&groundDef);
    f.world->ForEachShape([&](const engine::DebugShape& s) {
      if (!s.enabled || std::find(ballColliders.begin(), ballColliders.end(), s.collider) != ballColliders.end()) return;
      b2FixtureDef fd;
      b2CircleShape circle;
      b2PolygonShape poly;
      if (s.kind == engine::DebugShape::Kind::Circle) {
        circle.m_p.Set(s.center.x, s.center.y);
        circle.m_radius = s.radius;
        fd.shape = &circle;
      } else {
        b2Vec2 pts[8];
        for (int i = 0; i < s.pointCount; ++i)
          pts[i].Set(s.points[static_cast<std::size_t>(i)].x, s.points[static_cast<std::size_t>(i)].y);
        poly.Set(pts, s.pointCount);
        fd.shape = &poly;
      }
      fd.isSensor = s.isTrigger;
      fd.friction = 0;
      fd.restitution = 1;
      ground->CreateFixture(&fd);
    });
    for (const Throw& t : f.Balls()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.gravityScale = 0;
      def.position.Set(t.position.x, t.position.y);
      def.linearVelocity.Set(t.velocity.x, t.velocity.y);
      b2Body* body = world_.CreateBody(&def);
      b2CircleShape c;
      c.m_radius = tuning::kBallRadius / 100.f;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = tuning::kBallRestitutionThreshold;
      fd.filter.categoryBits = 2;  // balls pass through each other
      fd.filter.maskBits = 0xFFFF & ~2;
      body->CreateFixture(&fd);
      balls_.push_back(body);
    }
  }
  /// Balls that fell through the floor line go up again.
  void Relaunch() {
    for (b2Body* b : balls_)
      if (b->GetPosition().y < kLow - 0.5f) {
        const Throw t = flight_.NextThrow();
        b->SetTransform(b2Vec2(t.position.x, t.position.y), 0);
        b->SetLinearVelocity(b2Vec2(t.velocity.x, t.velocity.y));
      }
  }
  void Step() {
    const float h = engine::Time::kFixedDeltaTime / static_cast<float>(subSteps_);
    for (int i = 0; i < subSteps_; ++i) world_.Step(h, iterations_, 3);
  }

 private:
  b2World world_{b2Vec2(0, 0)};
  int subSteps_, iterations_;
  Flight& flight_;
  std::vector<b2Body*> balls_;
};

// The same shapes (the solid ones: triggers do not turn a ball) and balls with the sweep alone.
class SweepAlone {
 public:
  explicit SweepAlone(Flight& f) : flight_(f) {
    std::vector<const engine::Collider2D*> ballColliders;
    for (Ball* b : f.game().launcher().allBalls) ballColliders.push_back(b->col);
    f.world->ForEachShape([&](const engine::DebugShape& s) {
      if (!s.enabled || s.isTrigger || std::find(ballColliders.begin(), ballColliders.end(), s.collider) != ballColliders.end())
        return;
      if (s.kind == engine::DebugShape::Kind::Circle) {
        sweep_.AddCircle(b2Vec2(s.center.x, s.center.y), s.radius);
        return;
      }
      b2Vec2 pts[8];
      for (int i = 0; i < s.pointCount; ++i)
        pts[i].Set(s.points[static_cast<std::size_t>(i)].x, s.points[static_cast<std::size_t>(i)].y);
      b2PolygonShape poly;
      poly.Set(pts, s.pointCount);
      sweep_.AddPolygon(poly);
    });
    sweep_.Build();
    for (const Throw& t : f.Balls()) {
      sweep_.centres.emplace_back(t.position.x, t.position.y);
      sweep_.velocities.emplace_back(t.velocity.x, t.velocity.y);
    }
  }
  /// Balls below the floor line go up again, as the scene's landed balls do.
  void Relaunch() {
    for (std::size_t i = 0; i < sweep_.centres.size(); ++i)
      if (sweep_.centres[i].y < kLow - 0.5f) {
        const Throw t = flight_.NextThrow();
        sweep_.centres[i].Set(t.position.x, t.position.y);
        sweep_.velocities[i].Set(t.velocity.x, t.velocity.y);
      }
  }
  void Step() { sweep_.Step(engine::Time::kFixedDeltaTime, tuning::kBallRadius / 100.f); }

 private:
  bench::SweepOnly sweep_;
  Flight& flight_;
};

void Report(benchmark::State& state, double worst) { state.counters["worst_ms"] = worst * 1e3; }

// A flight that meets no brick measures an empty field, not the game.
void ReportHits(benchmark::State& state, Flight& f) {
  f.Relaunch();
  state.counters["brick_hits"] = benchmark::Counter(static_cast<double>(f.hits), benchmark::Counter::kAvgIterations);
  if (f.hits == 0) state.SkipWithError("no ball hit a brick");
}

// Args: balls, ball path (1) or Box2D as the game stepped it before (0).
void BM_SceneStepInFlight(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!f.ok) return state.SkipWithError("the game did not start with that many balls");
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Relaunch();
    state.ResumeTiming();
    const double t0 = CpuSeconds();
    f.game().scene().FixedUpdateAll();
    f.world->FixedStep(engine::Time::kFixedDeltaTime);
    worst = std::max(worst, CpuSeconds() - t0);
  }
  Report(state, worst);
  state.counters["on_ball_path"] = f.world->ballPathCount();
  ReportHits(state, f);
}
BENCHMARK(BM_SceneStepInFlight)->ArgsProduct({{217, 1000, 2000}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame a player at time scale 4 sees: 3 or 4 fixed steps and the frame's updates.
void BM_SceneFrameX4InFlight(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!f.ok) return state.SkipWithError("the game did not start with that many balls");
  double worst = 0;
  long long steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Relaunch();
    engine::Time::SetTimeScale(4);
    state.ResumeTiming();
    const double t0 = CpuSeconds();
    f.game().Frame();
    worst = std::max(worst, CpuSeconds() - t0);
    steps += f.game().engine().lastFixedSteps();
  }
  Report(state, worst);
  state.counters["fixed_steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  ReportHits(state, f);
}
BENCHMARK(BM_SceneFrameX4InFlight)->ArgsProduct({{217, 1000, 2000}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SceneSweepAlone(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)), true);
  if (!f.ok) return state.SkipWithError("the game did not start with that many balls");
  SweepAlone sweep(f);
  for (int i = 0; i < 50; ++i) {
    sweep.Relaunch();
    sweep.Step();
  }
  for (auto _ : state) {
    state.PauseTiming();
    sweep.Relaunch();
    state.ResumeTiming();
    sweep.Step();
  }
}
BENCHMARK(BM_SceneSweepAlone)->Arg(217)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Args: balls, Box2D steps per fixed step, velocity iterations.
void BM_BareBox2DInFlight(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)), true);
  if (!f.ok) return state.SkipWithError("the game did not start with that many balls");
  Bare bare(f, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (int i = 0; i < 50; ++i) bare.Step();
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bare.Relaunch();
    state.ResumeTiming();
    const double t0 = CpuSeconds();
    bare.Step();
    worst = std::max(worst, CpuSeconds() - t0);
  }
  Report(state, worst);
}
BENCHMARK(BM_BareBox2DInFlight)
    ->ArgsProduct({{217, 1000, 2000}, {1}, {8}})
    ->Args({1000, 2, 16})
    ->Args({2000, 2, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

class Summary : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms, worst;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string key = r.run_name.function_name + "/" + r.run_name.args;
      ms[key] = r.GetAdjustedCPUTime();  // this thread's CPU: steadier than the clock on a busy machine
      auto w = r.counters.find("worst_ms");
      if (w != r.counters.end()) worst[key] = w->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Summary s;
  benchmark::RunSpecifiedBenchmarks(&s);
  auto get = [&](const std::map<std::string, double>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? 0.0 : it->second;
  };
  for (int n : {217, 1000, 2000}) {
    const std::string N = std::to_string(n);
    std::printf("%4d balls: step %.3f ms (Box2D in the scene %.3f, bare Box2D 1x8 %.3f); x4 frame mean %.3f worst %.3f ms\n", n,
                get(s.ms, "BM_SceneStepInFlight/" + N + "/1"), get(s.ms, "BM_SceneStepInFlight/" + N + "/0"),
                get(s.ms, "BM_BareBox2DInFlight/" + N + "/1/8"), get(s.ms, "BM_SceneFrameX4InFlight/" + N + "/1"),
                get(s.worst, "BM_SceneFrameX4InFlight/" + N + "/1"));
  }
  for (int n : {217, 1000, 2000}) {
    const std::string N = std::to_string(n);
    const double step = get(s.ms, "BM_SceneStepInFlight/" + N + "/1"), sweep = get(s.ms, "BM_SceneSweepAlone/" + N);
    if (step > 0 && sweep > 0)
      std::printf("%4d balls: per ball-step, the scene's step %.1f ns, the sweep alone %.1f ns: %.2f times (target <= 1.5)\n", n,
                  step * 1e6 / n, sweep * 1e6 / n, step / sweep);
  }
  const double s1000 = get(s.ms, "BM_SceneStepInFlight/1000/1"), s2000 = get(s.ms, "BM_SceneStepInFlight/2000/1");
  if (s1000 > 0) std::printf("step 2000 / 1000 = %.2f (target <= 2.2)\n", s2000 / s1000);
  std::printf("x4 frame worst: 2000 balls %.2f ms (target <= 1.5), 1000 balls %.2f ms (target <= 4)\n",
              get(s.worst, "BM_SceneFrameX4InFlight/2000/1"), get(s.worst, "BM_SceneFrameX4InFlight/1000/1"));
  benchmark::Shutdown();
  return 0;
}
