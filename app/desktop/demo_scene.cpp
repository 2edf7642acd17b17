/*
 * Fills a scene with a fixed HUD, a random board, moving balls and a launcher, all under one
 * canvas. BuildDemoScene makes the camera and canvas, then hands one Lcg by reference to
 * BuildBoard and after it to BuildBalls, so the same options give the same starting scene, and a
 * change in how many numbers the board draws also shifts the ball paths. Once built, DemoBall does
 * the moving: its Update advances a ball each frame and keeps it in the playfield.
 */
#include "app/desktop/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_build.h"

namespace desktop {

namespace {

using engine::Color32;
using engine::Image;
using engine::Object;
using engine::AddImage;
using engine::AddText;
using engine::Vec2;

// Canvas units, the same portrait layout as the game: a HUD on top, six columns of cells.
constexpr float kHudHeight = 180, kScreenTop = 960, kCell = 170, kBrick = 156, kBallRadius = 25;
// The board starts at 960 - 180 = 780. Nine rows of 170 take 1530 and end at -750, 10 above the
// floor; six columns fill 2 * 510 exactly.
constexpr float kBoardTop = kScreenTop - kHudHeight, kFloorY = -760, kHalfWidth = 510;

// Small deterministic generator, so the demo looks the same every run and touches nothing shared.
struct Lcg {
  unsigned s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // The upper 24 bits of a 32-bit state fit a float exactly, so the result is at least 0 and
    // below 1. The low bits of such a generator repeat soonest and are dropped.
    return static_cast<float>(s >> 8) / 16777216.f;
  }
  // Gives 0 to n - 1, for n of 1 or more: with n 4, a draw of 0.8 gives 3.2 and so 3.
  int Int(int n) { return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n))); }
};

class DemoBall : public engine::Component {
 public:
  Vec2 velocity{0, 0};  ///< canvas units per second
  void Update() override {
    Object& o = gameObject();
    engine::Vec3 p = o.localPosition();
    const float dt = engine::Time::deltaTime();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    // The limits are for the ball's centre, so they stand one radius inside the edges: x from -485
    // to 485, y from -735 to 755.
    const float minX = -kHalfWidth + kBallRadius, maxX = kHalfWidth - kBallRadius;
    const float minY = kFloorY + kBallRadius, maxY = kBoardTop - kBallRadius;
    // Turning round needs the clamp below as well: a ball left outside could still be there after
    // a shorter next step, and would turn back outward.
    if (p.x < minX || p.x > maxX) velocity.x = -velocity.x;
    if (p.y < minY || p.y > maxY) velocity.y = -velocity.y;
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    o.SetLocalPosition(p);
  }
};

Object* Make(engine::Scene& s, Object* parent, const std::string& name, Vec2 pos) {
  Object* o = s.CreateObject(name, parent);
  o->SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

// Brick colour by life: cool and light for weak bricks, hot for strong ones.
Color32 LifeColor(int life, int maxLife) {
  // t is the share of the full life, so maxLife must not be 0. For 27 of 54, t is 0.5 and the hue
  // 0.25; times 6 that is sector 1 with f 0.5, which gives 156, 250, 62, a yellow-green.
  const float t = std::clamp(static_cast<float>(life) / static_cast<float>(maxLife), 0.f, 1.f);
  const float h = 0.55f - t * 0.6f;  // cyan -> violet -> red
  // Above a t of about 0.92 the hue falls below 0; taking off the floor wraps it, so -0.05 becomes
  // 0.95.
  const float hh = h - std::floor(h);
  const float s = 0.75f, v = 0.98f;
  const float i = std::floor(hh * 6), f = hh * 6 - i;
  const float p = v * (1 - s), q = v * (1 - s * f), u = v * (1 - s * (1 - f));
  float r = v, g = u, b = p;
  switch (static_cast<int>(i) % 6) {
    case 0: r = v; g = u; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = u; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = u; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  auto c = [](float x) { return static_cast<std::uint8_t>(std::lround(x * 255)); };
  return {c(r), c(g), c(b), 255};
}

void BuildHud(engine::Scene& s, Object* canvas) {
  const float y = kScreenTop - kHudHeight / 2;
  Object* hud = Make(s, canvas, "Hud", {0, y});
  AddImage(hud, {1080, kHudHeight}, {11, 12, 22, 255});
  Object* pause = Make(s, hud, "BtnPause", {-440, 0});
  AddImage(pause, {110, 110}, {58, 64, 104, 255}, Image::Shape::RoundedRect, "", 34);
  AddImage(Make(s, pause, "Icon", {0, 0}), {56, 56}, {255, 255, 255, 255}, Image::Shape::Rect, "pause");
  AddText(Make(s, hud, "Level", {0, 18}), {400, 110}, "27", 96, {240, 242, 255, 255}, true);
  AddText(Make(s, hud, "LevelCaption", {0, -52}), {400, 40}, "LEVEL", 30, {150, 156, 190, 255}, true);
  Object* best = Make(s, hud, "Best", {330, 24});
  AddImage(Make(s, best, "Crown", {-70, 0}), {64, 64}, {255, 196, 40, 255}, Image::Shape::Rect, "crown");
  AddText(Make(s, best, "BestText", {40, 0}), {160, 60}, "41", 52, {255, 196, 40, 255}, true, engine::Text::Align::Left);
  Object* coins = Make(s, hud, "Coins", {330, -44});
  AddImage(Make(s, coins, "Coin", {-70, 0}), {46, 46}, {255, 196, 40, 255}, Image::Shape::Rect, "coin");
  AddText(Make(s, coins, "CoinText", {40, 0}), {160, 50}, "1 250", 38, {240, 242, 255, 255}, true, engine::Text::Align::Left);
}

void BuildBoard(engine::Scene& s, Object* canvas, const DemoOptions& o, Lcg& rng) {
  Object* field = Make(s, canvas, "Playfield", {0, (kBoardTop + kFloorY) / 2});
  AddImage(field, {2 * kHalfWidth, kBoardTop - kFloorY}, {24, 27, 44, 255});
  // Walls: a lighter edge down each side.
  AddImage(Make(s, canvas, "WallLeft", {-kHalfWidth - 15, (kBoardTop + kFloorY) / 2}), {30, kBoardTop - kFloorY},
           {58, 64, 104, 255});
  // Centred 15 outside the playfield and 30 wide, so it covers 510 to 540, the edge of the
  // 1080-wide background.
  AddImage(Make(s, canvas, "WallRight", {kHalfWidth + 15, (kBoardTop + kFloorY) / 2}), {30, kBoardTop - kFloorY},
           {58, 64, 104, 255});
  AddImage(Make(s, canvas, "LoseLine", {0, kBoardTop - 8 * kCell}), {2 * kHalfWidth, 4}, {235, 70, 90, 150});

  Object* grid = Make(s, canvas, "Grids", {0, 0});
  const int level = 27;
  const char* triangles[] = {"t_bl", "t_br", "t_tl", "t_tr"};
  const Image::Shape shapes[] = {Image::Shape::TriangleBL, Image::Shape::TriangleBR, Image::Shape::TriangleTL,
                                 Image::Shape::TriangleTR};
  // Where the number sits in a triangle: towards its right-angle corner.
  const Vec2 textOffset[] = {{-28, -28}, {28, -28}, {-28, 28}, {28, 28}};
  for (int row = 0; row < o.rows; ++row) {
    // Row centres start at 695 and go down by 170. The row holds the y, so its cells need only an
    // x, from -425 to 425.
    const float cy = kBoardTop - (static_cast<float>(row) + 0.5f) * kCell;
    Object* rowObj = Make(s, grid, "Row" + std::to_string(row), {0, cy});
    for (int col = 0; col < 6; ++col) {
      const float cx = -kHalfWidth + (static_cast<float>(col) + 0.5f) * kCell;
      Object* cell = Make(s, rowObj, "Cell" + std::to_string(col), {cx, 0});
      // One draw settles the cell: under 0.08 a ball pickup, under 0.12 a coin, under 0.2 nothing,
      // else a brick. A full board uses 1 and takes no draw, so its later numbers differ from a
      // mixed board's with the same seed.
      const float pick = o.fullBoard ? 1.f : rng.Next();
      if (pick < 0.08f) {
        Object* pickup = Make(s, cell, "NewBall", {0, 0});
        AddImage(pickup, {70, 70}, {255, 255, 255, 235}, Image::Shape::Circle, "ring");
        AddImage(Make(s, pickup, "Dot", {0, 0}), {30, 30}, {255, 255, 255, 255}, Image::Shape::Circle);
        continue;
      }
      if (pick < 0.12f) {
        AddImage(Make(s, cell, "Coin", {0, 0}), {70, 70}, {255, 196, 40, 255}, Image::Shape::Circle, "coin");
        continue;
      }
      if (pick < 0.2f) continue;  // empty
      const int life = 1 + rng.Int(level * 2);
      Object* brick = Make(s, cell, "Brick", {0, 0});
      const bool tri = rng.Next() < 0.2f;
      // Drawn for squares too, so a brick takes the same count of numbers whatever its shape. The
      // index picks the shape, its picture and the text offset, so the three arrays must keep one
      // order.
      const int kind = rng.Int(4);
      if (tri) AddImage(brick, {kBrick, kBrick}, LifeColor(life, level * 2), shapes[kind], triangles[kind]);
      else AddImage(brick, {kBrick, kBrick}, LifeColor(life, level * 2), Image::Shape::Rect, "q0");
      const Vec2 at = tri ? textOffset[kind] : Vec2{0, 0};
      AddText(Make(s, brick, "Life", at), {kBrick, 70}, std::to_string(life), tri ? 44.f : 58.f, {255, 255, 255, 255}, true);
    }
  }
  AddImage(Make(s, canvas, "FloorLine", {0, kFloorY - 2}), {2 * kHalfWidth, 4}, {120, 130, 190, 255});
}

void BuildBalls(engine::Scene& s, Object* canvas, const DemoOptions& o, Lcg& rng) {
  Object* spawner = Make(s, canvas, "Spawner", {0, 0});
  for (int i = 0; i < o.balls; ++i) {
    // Braces evaluate left to right, so x takes its number before y. Balls start inside DemoBall's
    // limits, at most 700 above the lowest point.
    const Vec2 pos{-kHalfWidth + kBallRadius + rng.Next() * (2 * kHalfWidth - 2 * kBallRadius),
                   kFloorY + kBallRadius + rng.Next() * 700.f};
    Object* ball = Make(s, spawner, "Ball", pos);
    ball->tag = "Player";
    // 0.3 to 2.8 radians lies within the upper half circle, so each ball starts upward, at 900 to
    // 1500 units a second.
    const float ang = 0.3f + rng.Next() * 2.5f, speed = 900.f + rng.Next() * 600.f;
    ball->AddComponent<DemoBall>()->velocity = {std::cos(ang) * speed, std::sin(ang) * speed};
    AddImage(Make(s, ball, "AntiBug", {0, 0}), {2 * kBallRadius, 2 * kBallRadius}, {255, 255, 255, 255},
             Image::Shape::Circle, "ball_2_0_1");
  }
}

void BuildLauncher(engine::Scene& s, Object* canvas, const DemoOptions& o) {
  const Vec2 ballCanvas{-120, kFloorY + kBallRadius};
  Object* launcher = Make(s, canvas, "Launcher", ballCanvas);
  if (o.aimLines) {
    auto line = [&](const char* name, Vec2 a, Vec2 b, float w0, float w1, Color32 c0, Color32 c1) {
      Object* l = Make(s, canvas, name, {0, 0});
      auto* lr = l->AddComponent<engine::LineRenderer>();
      // Line points are given in hundredths of the canvas figures: the ball at (-120, -735)
      // becomes (-1.2, -7.35).
      lr->SetPosition(0, {a.x * 0.01f, a.y * 0.01f, 0});
      lr->SetPosition(1, {b.x * 0.01f, b.y * 0.01f, 0});
      lr->startWidth = w0;
      lr->endWidth = w1;
      lr->SetGradient(c0, c1);
    };
    // x is 485, where a ball's centre meets the right wall; the bounce line starts where this aim
    // line ends.
    const Vec2 hit{kHalfWidth - kBallRadius, 60};
    line("AimLine", ballCanvas, ballCanvas + Vec2{-170, -260}, 0.05f, 0.05f, {255, 255, 255, 150}, {255, 255, 255, 20});
    line("AimLineBallGame", ballCanvas, hit, 0.1f, 0.04f, {255, 214, 90, 255}, {255, 90, 160, 60});
    line("AimLineBounce", hit, hit + Vec2{-420, 420}, 0.06f, 0.02f, {255, 140, 170, 160}, {255, 90, 160, 0});
  }
  AddImage(Make(s, launcher, "MainBall", {0, 0}), {2 * kBallRadius, 2 * kBallRadius}, {255, 255, 255, 255},
           Image::Shape::Circle, "ball_4_0_2");
  Object* count = Make(s, launcher, "Count", {0, -2 * kBallRadius - 10});
  AddText(count, {200, 40}, "x" + std::to_string(std::max(o.balls, 1)), 34, {240, 242, 255, 255}, true);
}

}  // namespace

void BuildDemoScene(engine::Scene& s, const DemoOptions& o) {
  if (!s.GetSystem<engine::Input>()) s.AddSystem(std::make_unique<engine::Input>());
  engine::Scene::BuildScope scope(s);
  Object* camera = s.CreateObject("Main Camera");
  camera->SetLocalPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->background = {16, 18, 30, 255};
  Object* canvas = engine::CreateCanvas(s);
  AddImage(Make(s, canvas, "Background", {0, 0}), {1080, 1920}, {16, 18, 30, 255});
  Lcg rng{o.seed * 2654435761u + 1};
  BuildHud(s, canvas);
  BuildBoard(s, canvas, o, rng);
  BuildBalls(s, canvas, o, rng);
  BuildLauncher(s, canvas, o);
}

}  // namespace desktop
