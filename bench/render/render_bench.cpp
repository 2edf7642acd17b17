// Drawing a full board in the real window (run under xvfb-run): our frame against a bare SDL
// program that submits the same quads as one batch from the same atlas, in the same run.
//   BM_ColdStart      window, renderer, fonts, atlas, scene and the first drawn frame
//   BM_OurFrame/N     the demo board (9 rows of 6 numbered bricks, HUD, three aim lines) with N
//                     balls: walk the tree, lay the frame out, submit, wait for it, present
//   BM_BareFrame/N    the same vertices, prepared once; per frame the N ball quads move (untimed,
//                     like the game's frame), then one SDL_RenderGeometry call, wait, present
//   BM_Interleaved/N  both in turn, frame by frame, with their ratio (robust to a busy machine)
//   BM_Layout/N       the CPU side alone: walking the tree and laying the frame out
//   BM_EmptyFrame     clear, wait, present: what Xvfb costs for nothing
// Counters: draw_calls per frame, triangles, balls. Ratios are for the note: OurFrame / BareFrame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/desktop/demo_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/atlas_build.h"
#include "platform/render/game_window.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kStep = 1.f / 60.f;

std::unique_ptr<engine::GameWindow> OpenWindow() {
  engine::GameWindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.renderer.vsync = false;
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
  while (w.Poll(&ev)) {
  }
}

struct Board {
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
  explicit Board(int balls) {
    desktop::DemoOptions o;
    o.balls = balls;
    o.fullBoard = true;
    desktop::BuildDemoScene(eng->scene(), o);
    eng->Frame(kStep);
  }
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
    board.eng->Frame(kStep);  // the balls move; the game's own frame is not drawing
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
    const engine::Sprite* ball = r.atlas().FindSprite("ball_2_0_1");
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
    SDL_RenderGeometryRaw(sdl, r_.atlasTexture(), &verts_[0].x, stride, reinterpret_cast<const SDL_Color*>(&verts_[0].r),
                          stride, &verts_[0].u, stride, static_cast<int>(verts_.size()), indices_.data(),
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
    board.eng->Frame(kStep);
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
  engine::BuildAtlas(atlas, false);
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
