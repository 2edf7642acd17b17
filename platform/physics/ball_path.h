// Private to the physics library: the path for balls in flight. A ball here is a dynamic circle
// that can meet nothing but static shapes (its layer ignores itself and every other moving
// collider's), with no gravity, damping or spin, friction 0 and restitution at least 1. Box2D
// would pair every such ball with every other in its broad phase only for the filter to throw the
// pairs away, and solve each ball as an island of its own. Here each ball sweeps its circle
// against the static shapes near it, exactly (time of impact, so no sub-steps), reflects and goes
// on: the cost grows with the number of balls and nothing else.
#pragma once
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::detail {

struct ColliderSlot;

/// A static collider as the balls see it, world units.
struct StaticShape {
  bool circle = false;
  bool trigger = false;
  std::int16_t layer = -1;  ///< FilterLayer of its object's layer
  float restitution = 0, restitutionThreshold = 0;
  ColliderSlot* slot = nullptr;
  std::uint32_t serial = 0;               ///< its fixture's, never reused
  int count = 0;                          ///< polygon corners
  b2Vec2 points[b2_maxPolygonVertices];   ///< counter-clockwise; a circle's centre is points[0]
  b2Vec2 normals[b2_maxPolygonVertices];  ///< outward; normals[i] belongs to points[i] -> points[i + 1]
  float radius = 0;                       ///< circle
  b2AABB box;
};

/// What a ball's circle meets when it moves from c by d.
struct Sweep {
  enum class Kind { None, Hit, Overlap };
  Kind kind = Kind::None;
  float t = 1;          ///< Hit: fraction of d at which the circle starts touching the shape
  b2Vec2 normal{0, 0};  ///< outward from the shape, unit length (Overlap: the way out)
  float depth = 0;      ///< Overlap: how far the circle is inside
};

/// A circle of radius `r` at `c` moving by `d`. Overlap when it starts inside the shape by more
/// than `slop`; a Hit needs the circle to approach the shape, so one leaving what it just hit, or
/// moving along it, finds nothing.
Sweep SweepCircle(const StaticShape& s, b2Vec2 c, b2Vec2 d, float r, float slop);
/// Signed distance from `c` to the shape (negative inside) and the outward normal there.
float DistanceTo(const StaticShape& s, b2Vec2 c, b2Vec2* normal);

/// The static shapes of one step and a uniform grid over them.
class StaticShapes {
 public:
  void Clear() { shapes_.clear(); }
  void Add(const StaticShape& s) { shapes_.push_back(s); }
  bool empty() const { return shapes_.empty(); }
  /// Call once every shape is added.
  void BuildGrid(float cellSize, int maxCellsPerAxis);

  /// Calls fn(shape) once for every shape whose box overlaps `box`.
  template <class Fn>
  void Query(const b2AABB& box, Fn&& fn) {
    if (shapes_.empty()) return;
    int x0, y0, x1, y1;
    if (!Cells(box, &x0, &y0, &x1, &y1)) return;
    if (++query_ == 0) {  // wrapped: forget every stamp
      std::fill(stamp_.begin(), stamp_.end(), 0u);
      query_ = 1;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const int cell = y * nx_ + x;
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const int i = cellItems_[k];
          if (stamp_[i] == query_) continue;
          stamp_[i] = query_;
          const StaticShape& s = shapes_[i];
          if (b2TestOverlap(s.box, box)) fn(s);
        }
      }
  }

 private:
  bool Cells(const b2AABB& box, int* x0, int* y0, int* x1, int* y1) const;
  std::vector<StaticShape> shapes_;
  std::vector<std::uint32_t> stamp_;
  std::uint32_t query_ = 0;
  std::vector<int> cellStart_, cellItems_;
  b2Vec2 origin_{0, 0};
  float inverseCell_ = 1;
  int nx_ = 0, ny_ = 0;
};

/// The shapes a ball touched at the end of its last step, by serial: a begin-contact is heard
/// only when a pair starts touching.
struct BallTouches {
  static constexpr int kMax = 8;  ///< more at once is not expected; a ninth may be heard again
  std::uint32_t serials[kMax] = {};
  int count = 0;
  bool Has(std::uint32_t serial) const {
    for (int i = 0; i < count; ++i)
      if (serials[i] == serial) return true;
    return false;
  }
  void Add(std::uint32_t serial) {
    if (count < kMax && !Has(serial)) serials[count++] = serial;
  }
};

}  // namespace engine::detail
