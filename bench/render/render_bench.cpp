// Drawing a full board in the real window (run under xvfb-run): our frame against a bare SDL
// program that submits the same quads as one batch from the same atlas, in the same run.
//   BM_ColdStart      window, renderer, fonts, atlas, scene and the first drawn frame
//   BM_OurFrame/N     the real game on a full board (7 rows of 6 numbered bricks, HUD) with N
//                     balls in flight: walk the tree, lay the frame out, submit, wait for it,
//                     present
//   BM_BareFrame/N    the same vertices, prepared once; per frame the N ball quads move (untimed,
//                     like the game's frame), then one SDL_RenderGeometry call, wait, present
//   BM_Interleaved/N  both in turn, frame by frame, with their ratio (robust to a busy machine)
//   BM_Layout/N       the CPU side alone: walking the tree and laying the frame out
//   BM_EmptyFrame     clear, wait, present: what Xvfb costs for nothing
// Counters: draw_calls per frame, triangles, balls. Ratios are for the note: OurFrame / BareFrame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/headless/game_session.h"
#include "app/services/services_scope.h"
#include "game/art/game_pictures.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_game_data.h"
#include "game/scene/ball_catalogue.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/atlas_build.h"
#include "platform/render/game_window.h"
#include "platform/storage/in_memory_preference_store.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kStep = 1.f / 60.f;

std::unique_ptr<engine::GameWindow> OpenWindow() {
  engine::GameWindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.renderer.vsync = false;
  o.renderer.pictures = game_art::GamePictures(scene::AuthoredCatalogue());
  engine::WindowStatus status;
  std::string error;
  auto w = engine::GameWindow::Open(o, &status, &error);
  if (!w) std::fprintf(stderr, "render bench: no window (%s); run it under xvfb-run\n", error.c_str());
  return w;
}

engine::GameWindow* Window() {
  static std::unique_ptr<engine::GameWindow> window = OpenWindow();
  return window.get();
}

void DrainEvents(engine::GameWindow& w) {
  engine::WindowEvent ev;
  while (w.Poll(&ev)) {}
}

// A continued game of `balls` balls on seven full rows of strong bricks, every ball in the air.
class Board {
 public:
  explicit Board(int balls) : session_(Options(balls, prefs_)), eng(&session_.engine()) {
    session_.Frame();
    session_.RunUntil([this] { return !session_.refs().fade->activeSelf(); }, 20);
    session_.EnterGame();
    // The stream never keeps more than a few dozen balls in the air, so the flight is posed: game
    // time stands still and Step moves every ball over the board, bouncing off its edges.
    unsigned seed = 7;
    auto rnd = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / 16777216.f;
    };
    engine::Time::SetTimeScale(0);
    for (Ball* b : session_.launcher().allBalls) {
      b->StateInstanceBall = EnumStateEachBall::PLAYING;
      b->SetLocalPosition({(rnd() - 0.5f) * 2 * kHalfWidth, kFloor + rnd() * (kTop - kFloor)});
      if (engine::Object* marker = b->AntiBug()) marker->SetActive(true);
      const float angle = 0.3f + rnd() * 2.5f, speed = 900.f + rnd() * 600.f;
      velocity_.push_back({std::cos(angle) * speed, std::sin(angle) * speed});
    }
    session_.Frame();
  }

  /// One frame: the balls move (canvas units per real second), then the game's frame.
  void Step() {
    std::vector<Ball*>& balls = session_.launcher().allBalls;
    for (std::size_t i = 0; i < balls.size() && i < velocity_.size(); ++i) {
      engine::Vec2 p = balls[i]->localPosition() + velocity_[i] * kStep;
      if (p.x < -kHalfWidth || p.x > kHalfWidth) velocity_[i].x = -velocity_[i].x;
      if (p.y < kFloor || p.y > kTop) velocity_[i].y = -velocity_[i].y;
      p.x = std::clamp(p.x, -kHalfWidth, kHalfWidth);
      p.y = std::clamp(p.y, kFloor, kTop);
      balls[i]->SetLocalPosition(p);
    }
    session_.Frame();
  }

 private:
  // Where the posed balls fly, in the ball parent's units (y = 0 on the floor line).
  static constexpr float kHalfWidth = 480, kFloor = 30, kTop = 1330;

  static headless::SessionOptions Options(int balls, engine::InMemoryPreferenceStore& prefs) {
    SaveGameData saved;
    for (int row = 0; row < 7; ++row) {
      GridsState r;
      for (int j = 0; j < 6; ++j) {
        r.typeBrick[static_cast<std::size_t>(j)] = (row + j) % 5;
        r.lifeBrick[static_cast<std::size_t>(j)] = r.totalLifeBrick[static_cast<std::size_t>(j)] = 900 + row * 10 + j;
      }
      saved.gridList.push_back(r);
    }
    saved.ballsAmount = std::max(balls, 1);
    saved.level = 60;
    app::ServicesSetup s;
    s.prefs = &prefs;
    app::ServicesScope scope(std::move(s));
    PlayerSaves::SetString("Json", ToJsonText(saved));
    headless::SessionOptions o;
    o.seed = 7;
    o.prefs = &prefs;
    return o;
  }
  engine::InMemoryPreferenceStore prefs_;
  headless::GameSession session_;
  std::vector<engine::Vec2> velocity_;

 public:
  engine::Engine* eng;
};

void BM_ColdStart(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto w = OpenWindow();
    if (!w) {
      state.SkipWithError("no window");
      return;
    }
    Board board(500);
    w->renderer().Draw(board.eng->scene());
    w->renderer().Finish();
    w->renderer().Present();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    state.counters["atlas_ms"] = w->renderer().atlasSeconds() * 1000.0;
  }
}
BENCHMARK(BM_ColdStart)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OurFrame(benchmark::State& state) {
  engine::GameWindow* w = Window();
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  Board board(static_cast<int>(state.range(0)));
  engine::SdlRenderer& r = w->renderer();
  for (auto _ : state) {
    state.PauseTiming();
    board.Step();  // the balls move; the game's own frame is not drawing
    DrainEvents(*w);
    state.ResumeTiming();
    r.Draw(board.eng->scene());
    r.Finish();
    r.Present();
  }
  state.counters["draw_calls"] = r.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(r.stats().frame.triangles);
  state.counters["balls"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OurFrame)->Arg(0)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The yardstick: a program that already knows its quads. It takes the vertices of our own
// layout of the same board once, then per frame moves its ball quads and submits everything
// with one SDL_RenderGeometry call.
class BareProgram {
 public:
  BareProgram(engine::SdlRenderer& r, engine::Scene& scene) : r_(r) {
    r.Draw(scene);
    verts_ = r.drawList().vertices();
    indices_ = r.drawList().indices();
    const engine::Sprite* ball = r.atlas().FindSprite(scene::DefaultBallSprite());
    const engine::AtlasRect& level = ball->LevelFor(25);
    const engine::Vec2 uv = r.atlas().Uv(static_cast<float>(level.x), static_cast<float>(level.y));
    unsigned seed = 7;
    auto rnd = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (std::size_t i = 0; i + 3 < verts_.size(); ++i)
      if (verts_[i].u == uv.x && verts_[i].v == uv.y) {
        balls_.push_back({i, (rnd() - 0.5f) * 900.f, (rnd() - 0.5f) * 900.f});
        i += 3;
      }
  }
  /// The game's part: the balls move.
  void Move() {
    for (Moving& m : balls_) {
      engine::RenderVertex* q = &verts_[m.first];
      if (q[0].x < 10 || q[0].x > kWidth - 35) m.vx = -m.vx;
      if (q[0].y < 50 || q[0].y > kHeight - 80) m.vy = -m.vy;
      for (int k = 0; k < 4; ++k) {
        q[k].x += m.vx * kStep;
        q[k].y += m.vy * kStep;
      }
    }
  }
  /// The drawing: clear, one batch, wait for it, present.
  void Draw() {
    SDL_Renderer* sdl = r_.sdlRenderer();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    const int stride = static_cast<int>(sizeof(engine::RenderVertex));
    SDL_RenderGeometryRaw(sdl, r_.atlasTexture(), &verts_[0].x, stride, reinterpret_cast<const SDL_Color*>(&verts_[0].r), stride,
                          &verts_[0].u, stride, static_cast<int>(verts_.size()), indices_.data(),
                          static_cast<int>(indices_.size()), 4);
    r_.Finish();
    SDL_RenderPresent(sdl);
  }
  std::size_t balls() const { return balls_.size(); }
  std::size_t triangles() const { return indices_.size() / 3; }

 private:
  struct Moving {
    std::size_t first;
    float vx, vy;
  };
  engine::SdlRenderer& r_;
  std::vector<engine::RenderVertex> verts_;
  std::vector<std::int32_t> indices_;
  std::vector<Moving> balls_;
};

void BM_BareFrame(benchmark::State& state) {
  engine::GameWindow* w = Window();
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  Board board(static_cast<int>(state.range(0)));
  BareProgram bare(w->renderer(), board.eng->scene());
  for (auto _ : state) {
    // Moving the balls is the game's part, outside the timing as in BM_OurFrame.
    state.PauseTiming();
    DrainEvents(*w);
    bare.Move();
    state.ResumeTiming();
    bare.Draw();
  }
  state.counters["draw_calls"] = 1;
  state.counters["triangles"] = static_cast<double>(bare.triangles());
  state.counters["balls"] = static_cast<double>(bare.balls());
}
BENCHMARK(BM_BareFrame)->Arg(0)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both programs frame by frame in turn, so a machine whose load changes during the run weighs
// on both alike. Time: ours; counters: both, and their ratio.
void BM_Interleaved(benchmark::State& state) {
  engine::GameWindow* w = Window();
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  Board board(static_cast<int>(state.range(0)));
  engine::SdlRenderer& r = w->renderer();
  BareProgram bare(r, board.eng->scene());
  double ours = 0, theirs = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    DrainEvents(*w);
    board.Step();
    bare.Move();
    const auto t0 = Clock::now();
    r.Draw(board.eng->scene());
    r.Finish();
    r.Present();
    const auto t1 = Clock::now();
    bare.Draw();
    const auto t2 = Clock::now();
    const double a = std::chrono::duration<double>(t1 - t0).count(), b = std::chrono::duration<double>(t2 - t1).count();
    ours += a;
    theirs += b;
    state.SetIterationTime(a);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1000.0;
  state.counters["bare_ms"] = theirs / n * 1000.0;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["draw_calls"] = r.stats().drawCalls;
}
BENCHMARK(BM_Interleaved)->Arg(500)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The CPU side alone: walking the tree and laying the frame out, no window.
void BM_Layout(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  engine::Atlas atlas(false);
  engine::BuildAtlas(atlas, game_art::GamePictures(scene::AuthoredCatalogue()), false);
  engine::FixedGlyphSource glyphs(atlas);
  engine::SceneDrawer drawer(atlas, &glyphs);
  engine::DrawList list;
  const engine::ViewMapping view = engine::ViewMapping::For({kWidth, kHeight}, {kWidth, kHeight});
  for (auto _ : state) {
    drawer.Build(board.eng->scene(), view, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_Layout)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::GameWindow* w = Window();
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  SDL_Renderer* sdl = w->renderer().sdlRenderer();
  for (auto _ : state) {
    DrainEvents(*w);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    w->renderer().Finish();
    SDL_RenderPresent(sdl);
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
