/*
 * Animates a broken brick's shards as a function of elapsed time alone. Start takes a seed from
 * the world position, reports the break to BoardShake and places the shards at time 0. Each drawn
 * LateUpdate then advances the clock, and Place recomputes every shard from the seed, so no
 * per-shard motion is stored.
 */
#include "game/scene/board/break_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/scene/board/board_shake.h"
#include "platform/core/bits.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace scene {

namespace {

// A fraction in [0, 1) from a seed and a shard's index.
float Fraction(unsigned seed, unsigned i, unsigned salt) {
  // The salt gives each property of a shard its own value; 24 bits fit a float exactly, so the
  // result never rounds up to 1.
  unsigned h = seed ^ (i * 0x9E3779B9u) ^ (salt * 0x85EBCA6Bu);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

}  // namespace

void BreakBurst::Start() {
  const engine::Vec3 p = gameObject().position();
  seed_ = engine::BitCast<unsigned>(p.x) * 31u + engine::BitCast<unsigned>(p.y);
  if (BoardShake::Instance) BoardShake::Instance->Break();
  Place(0);
}

void BreakBurst::LateUpdate() {
  if (!scene().drawn()) return;
  elapsed_ += engine::Time::deltaTime();
  Place(elapsed_);
}

// Returns false, leaving both outputs unset, without a Playfield ancestor or its image; Place then
// skips the mirroring.
bool BreakBurst::Bounds(engine::Vec2* min, engine::Vec2* max) const {
  for (engine::Object* o = gameObject().parent(); o; o = o->parent()) {
    if (o->name != "Playfield") continue;
    const auto* img = o->GetComponent<engine::Image>();
    if (!img) return false;
    const engine::Rect r = img->WorldRect();
    *min = r.min;
    *max = r.max;
    return true;
  }
  return false;
}

void BreakBurst::Place(float t) {
  const float u = std::clamp(t / length, 0.f, 1.f);
  const float out = 1 - (1 - u) * (1 - u) * (1 - u);  // fast out, slowing
  engine::Vec2 lo, hi;
  const bool bounded = Bounds(&lo, &hi);
  const auto n = static_cast<unsigned>(shards.size());
  for (unsigned i = 0; i < n; ++i) {
    engine::Image* shard = shards[i];
    engine::Object& o = shard->gameObject();
    // Each shard keeps to the first 80% of its own slice: with 10 shards, slices are 36 degrees
    // and neighbours stay at least 7.2 apart.
    const float a = (static_cast<float>(i) + 0.8f * Fraction(seed_, i, 1)) * 2 * std::numbers::pi_v<float> / static_cast<float>(n);
    const float d = reach * (0.65f + 0.6f * Fraction(seed_, i, 2));
    const float size = shardSize * (0.6f + 0.8f * Fraction(seed_, i, 3));
    const float spin = (Fraction(seed_, i, 4) - 0.5f) * 900.f;
    o.SetLocalPosition({d * out * std::cos(a), d * out * std::sin(a) - drop * u * u, 0});
    o.SetLocalRotation(360.f * Fraction(seed_, i, 5) + spin * u);
    const float k = (1 - 0.55f * u) * size / shard->size.x;
    o.SetLocalScale({k, k});
    o.alpha = 1 - u * u * u;
    if (!bounded) continue;
    // Mirror a shard that crosses an edge back inside it.
    const engine::Rect r = shard->WorldRect();
    engine::Vec3 w = o.position();
    // Moving by twice the overshoot reflects it: an edge 0.3 outside ends 0.3 inside. The next
    // Place starts from the unmirrored path, so corrections never add up.
    if (r.min.x < lo.x) w.x += 2 * (lo.x - r.min.x);
    if (r.max.x > hi.x) w.x -= 2 * (r.max.x - hi.x);
    if (r.min.y < lo.y) w.y += 2 * (lo.y - r.min.y);
    if (r.max.y > hi.y) w.y -= 2 * (r.max.y - hi.y);
    o.SetPosition(w);
  }
}

}  // namespace scene
