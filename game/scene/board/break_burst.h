// BreakBurst: the shards of a broken brick, flung out past its cell, spinning, falling a little and
// fading. A shard that would cross the playfield's edge is mirrored back in, as if it bounced, so
// the burst never draws outside the board. Pictures only: nothing here touches the game's state or
// its random generator (each burst's spread comes from where it happened).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace scene {

class BreakBurst : public engine::Component {
 public:
  std::vector<engine::Image*> shards;  ///< children of this object, laid out from its centre
  float length = 0.6f;                 ///< game seconds until the shards have faded
  float reach = 150;                   ///< how far out a shard flies, parent units
  float drop = 60;                     ///< how far a shard falls by the end, parent units
  float shardSize = 34;                ///< a shard's mean side, parent units

  void Start() override;
  void LateUpdate() override;
  static constexpr bool kLateUpdateDrawsOnly = true;  // left out of a scene nobody draws

  /// The playfield's world rectangle this burst keeps inside (its first ancestor's image named
  /// "Playfield"); empty when it has none.
  bool Bounds(engine::Vec2* min, engine::Vec2* max) const;

 private:
  void Place(float t);
  float elapsed_ = 0;
  unsigned seed_ = 0;
};

}  // namespace scene
