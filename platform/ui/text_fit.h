// Where fitted text goes: the scale and the centre of a text's ink box inside its fit shape.
#pragma once
#include "platform/core/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace engine {

struct InkPlacement {
  float scale = 1;  ///< at most 1: the ink is only ever shrunk
  Vec2 center;      ///< centre of the scaled ink box, in the box's units
};

/// The largest scale (at most 1) at which an ink box of `ink` size lies inside `fit` of `box`,
/// and where it then sits: the box's centre for a rectangle; for a right triangle the centre of
/// its inscribed circle, moved only as far as the ink needs (toward the right angle for long
/// numbers, which is where a triangle has room for them).
InkPlacement PlaceInk(Text::Fit fit, Rect box, Vec2 ink);

/// True when an ink box of `ink` size centred at `center` lies inside `fit` of `box`, within
/// `slack` units.
bool InkInside(Text::Fit fit, Rect box, Vec2 center, Vec2 ink, float slack = 1e-3f);

}  // namespace engine
