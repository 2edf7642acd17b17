// The ball path's sweep and nothing else, the floor under its step: the grid query, the swept
// circle against each shape near it and the bounces, as the ball path does them, with no objects,
// components, contacts or Box2D bodies around them. Shared by the physics and flight benchmarks.
#pragma once
#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

#include "platform/physics/ball_path.h"
#include "platform/physics/physics_tuning.h"

namespace bench {

class SweepOnly {
 public:
  /// A solid convex polygon, world units, counter-clockwise.
  void AddPolygon(const b2PolygonShape& poly) {
    engine::detail::StaticShape s;
    s.count = poly.m_count;
    s.box.lowerBound = s.box.upperBound = poly.m_vertices[0];
    for (int i = 0; i < poly.m_count; ++i) {
      s.points[i] = poly.m_vertices[i];
      s.normals[i] = poly.m_normals[i];
      s.box.lowerBound = b2Min(s.box.lowerBound, s.points[i]);
      s.box.upperBound = b2Max(s.box.upperBound, s.points[i]);
    }
    statics_.Add(s);
  }
  void AddCircle(b2Vec2 centre, float radius) {
    engine::detail::StaticShape s;
    s.circle = true;
    s.points[0] = centre;
    s.radius = radius;
    const b2Vec2 ext(radius, radius);
    s.box.lowerBound = centre - ext;
    s.box.upperBound = centre + ext;
    statics_.Add(s);
  }
  /// Once every shape is added.
  void Build() { statics_.BuildGrid(engine::physics_tuning::kBallGridCell, engine::physics_tuning::kBallGridMaxCells); }

  /// Every ball over `dt`, circles of radius `r`.
  void Step(float dt, float r) {
    namespace d = engine::detail;
    const float slop = engine::physics_tuning::kBallSlop;
    for (std::size_t i = 0; i < centres.size(); ++i) {
      b2Vec2 c = centres[i], v = velocities[i];
      float time = dt;
      for (int bounce = 0; bounce <= engine::physics_tuning::kBallMaxBounces; ++bounce) {
        const b2Vec2 step = time * v;
        const b2Vec2 pad(r + slop, r + slop);
        b2AABB box;
        box.lowerBound = b2Min(c, c + step) - pad;
        box.upperBound = b2Max(c, c + step) + pad;
        near_.clear();
        statics_.Query(box, [&](const d::StaticShape& s) { near_.push_back(&s); });
        d::Sweep first;
        bool hit = false;
        for (const d::StaticShape* s : near_) {
          const d::Sweep sw = d::SweepCircle(*s, c, step, r, slop);
          if (sw.kind == d::Sweep::Kind::Overlap) {
            first = sw;
            break;
          }
          if (sw.kind == d::Sweep::Kind::Hit && (!hit || sw.t < first.t)) first = sw, hit = true;
        }
        if (first.kind == d::Sweep::Kind::Overlap) {
          c += first.depth * first.normal;
        } else {
          c += (hit ? first.t : 1.f) * step;
          if (!hit) break;
          time *= 1 - first.t;
        }
        const float vn = b2Dot(v, first.normal);
        if (vn < 0) v -= (2 * vn) * first.normal;
      }
      centres[i] = c;
      velocities[i] = v;
    }
  }

  std::vector<b2Vec2> centres, velocities;

 private:
  engine::detail::StaticShapes statics_;
  std::vector<const engine::detail::StaticShape*> near_;
};

}  // namespace bench
