// Played turns watched step by step: every flying ball's speed against its launch speed, whether
// its centre ends a step inside a brick or wall, the bricks it hears and whether it flies on the
// physics' ball path. The bounce test plays a hundred turns with it; bounce_check, a tool ctest
// runs with a few, plays thousands at any level.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/board/brick.h"
#include "game/flow/game_manager.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/game/game_fixture.h"

namespace bounce_watch {

using engine::Vec2;
using game_test::HeadlessGame;

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

struct Tally {
  long long ballSteps = 0;           // steps a flying ball was watched over
  long long offSpeed = 0;            // of them, more than 1% slower or 2% faster than at the launch
  float minSpeed = 1, maxSpeed = 1;  // over the launch speed
  long long centreInside = 0;        // steps a ball ended with its centre inside a brick or wall
  long long hits = 0;                // begin-contacts of flying balls with bricks
  long long repeats = 0;             // the same brick twice in a row within 5 steps
  int stuckTurns = 0;                // turns that did not end
  long long offPath = 0;             // ball-steps outside the physics' ball path
  void Add(const Tally& t) {
    ballSteps += t.ballSteps;
    offSpeed += t.offSpeed;
    minSpeed = std::min(minSpeed, t.minSpeed);
    maxSpeed = std::max(maxSpeed, t.maxSpeed);
    centreInside += t.centreInside;
    hits += t.hits;
    repeats += t.repeats;
    stuckTurns += t.stuckTurns;
    offPath += t.offPath;
  }
  bool Clean() const { return offSpeed == 0 && centreInside == 0 && repeats == 0 && stuckTurns == 0 && offPath == 0; }
  std::string Describe() const {
    char s[300];
    std::snprintf(s, sizeof s,
                  "ball-steps %lld, off speed %lld (x%.3f to x%.3f), centre inside %lld, brick hits %lld, "
                  "same brick twice %lld, stuck turns %d, off the ball path %lld",
                  ballSteps, offSpeed, minSpeed, maxSpeed, centreInside, hits, repeats, stuckTurns, offPath);
    return s;
  }
};

inline bool Inside(Vec2 p, const engine::DebugShape& s) {
  for (int i = 0; i < s.pointCount; ++i) {
    const Vec2 a = s.points[static_cast<std::size_t>(i)];
    const Vec2 e = s.points[static_cast<std::size_t>((i + 1) % s.pointCount)] - a;
    if (e.x * (p.y - a.y) - e.y * (p.x - a.x) < 0) return false;  // right of a counter-clockwise edge
  }
  return true;
}

// Rides on a ball: the bricks it begins touching while it flies.
class BallHits : public engine::Component {
 public:
  Tally* tally = nullptr;
  const long long* step = nullptr;
  const std::size_t* bricksAtStepStart = nullptr;
  bool turnedSilently = false;  // turned off a brick broken in the same step since `last`
  // The step that hit `last` ended with the ball moving away from it. A ball can bounce several
  // times in one step (in a wedge between two slopes), and hears each brick once a step: a step
  // that ends heading back into the brick it heard last bounced off something after it.
  bool leftLast = false;
  engine::Object* last = nullptr;
  long long lastStep = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    const Ball* ball = GetComponent<Ball>();
    const bool leaving = Dot(ball->velocity(), {c.normalX, c.normalY}) < 0;  // the normal points at the other
    if (ball->StateInstanceBall != EnumStateEachBall::PLAYING || !c.other->GetComponent<Brick>()) {
      last = c.other;
      leftLast = leaving;
      return;
    }
    ++tally->hits;
    // A brick broken earlier in this step's contacts may have turned it without a word, too.
    const bool brokeNow = GameManager::Instance->allBricks.size() < *bricksAtStepStart;
    if (c.other == last && leftLast && !turnedSilently && !brokeNow && *step - lastStep <= 5) ++tally->repeats;
    last = c.other;
    leftLast = leaving;
    lastStep = *step;
    turnedSilently = false;
  }
};

// Before every physics step: what the last one did to each flying ball.
class BounceWatch : public engine::Component {
 public:
  Tally tally;
  long long step = 0;
  HeadlessGame* game = nullptr;

  void FixedUpdate() override {
    ++step;
    std::vector<engine::DebugShape> solids;
    std::map<const engine::Collider2D*, Vec2> centres;
    engine::PhysicsWorld::Current()->ForEachShape([&](const engine::DebugShape& s) {
      if (s.isTrigger || !s.enabled) return;
      if (s.kind == engine::DebugShape::Kind::Polygon) solids.push_back(s);
      else centres[s.collider] = s.center;
    });
    const std::size_t bricks = GameManager::Instance->allBricks.size();
    // Two balls on one brick in one step: the first breaks it, the second bounces off it but
    // hears nothing (the brick is already on its way out), even when it hears another brick in
    // the same step.
    const bool brickBroke = bricks < bricksBefore_;
    bricksBefore_ = bricks;
    for (Ball* b : game->balls()) {
      Seen& seen = seen_[b];
      if (!seen.hits) {
        seen.hits = b->gameObject().AddComponent<BallHits>();
        seen.hits->tally = &tally;
        seen.hits->step = &step;
        seen.hits->bricksAtStepStart = &bricksBefore_;
      }
      const bool flying = b->StateInstanceBall == EnumStateEachBall::PLAYING;
      const Vec2 v = b->velocity();
      if (flying && seen.flying && seen.launch > 0 && !seen.pushed) {
        ++tally.ballSteps;
        tally.offPath += !b->rb->onBallPath();  // it has the exact sweeps
        const float ratio = v.Length() / seen.launch;
        tally.minSpeed = std::min(tally.minSpeed, ratio);
        tally.maxSpeed = std::max(tally.maxSpeed, ratio);
        tally.offSpeed += ratio < 0.99f || ratio > 1.02f;
        const float turn = std::atan2(seen.v.x * v.y - seen.v.y * v.x, Dot(seen.v, v));
        if (brickBroke && std::fabs(turn) > 0.01f) seen.hits->turnedSilently = true;
        auto it = centres.find(b->col);
        if (it != centres.end())
          for (const engine::DebugShape& s : solids) tally.centreInside += Inside(it->second, s);
      }
      if (!flying) {
        seen.launch = 0;
        seen.hits->last = nullptr;
      } else if (seen.launch == 0 && v.Length() > 1) {
        seen.launch = v.Length();
      }
      seen.flying = flying;
      seen.v = v;
      // The anti-stuck push bends the path over the next step.
      seen.pushed = b->rb && (b->rb->pendingForce().x != 0 || b->rb->pendingForce().y != 0);
    }
  }

 private:
  struct Seen {
    BallHits* hits = nullptr;
    bool flying = false, pushed = false;
    float launch = 0;
    Vec2 v{};
  };
  std::map<Ball*, Seen> seen_;
  std::size_t bricksBefore_ = 0;
};

/// Plays `turns` turns with random aims from `level` on, a fresh game (seeds from `seed`) after
/// each lost one, and tallies them. `turns` is short of the count if a game could not start.
inline Tally PlayRandomTurns(int level, int turns, std::uint64_t seed, int* played) {
  engine::Log::SetEcho(false);
  Tally all;
  *played = 0;
  for (std::uint64_t g = 0; *played < turns && g < 10000; ++g) {
    HeadlessGame game(seed + g);
    engine::Log::SetEcho(false);
    auto* watch = game.scene().CreateObject("BounceWatch")->AddComponent<BounceWatch>();
    watch->game = &game;
    PlayerSaves::SetInt("CheckPoint", level);
    if (!game.EnterGame()) return all;
    engine::Random::Seed(7919 * (g + 1));
    while (*played < turns) {
      const float x = engine::Random::Range(-1.f, 1.f), y = engine::Random::Range(0.1f, 1.f);
      if (!game.Shoot({x, y})) return all;
      ++*played;
      if (!game.RunUntil([&] { return game.state() == WAITING || game.state() == GAMEOVER; }, 200)) {
        ++watch->tally.stuckTurns;
        break;
      }
      if (game.state() == GAMEOVER) break;
    }
    all.Add(watch->tally);
  }
  return all;
}

}  // namespace bounce_watch
