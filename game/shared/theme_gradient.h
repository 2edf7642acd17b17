// The aim lines' colour gradient of a theme: the catalogue authors one per kind, the themes apply
// the current one.
#pragma once
#include "platform/core/math.h"

/// A two-stop colour gradient: start at the line's first point, end at its second.
struct ThemeGradient {
  engine::Color32 startColor{255, 255, 255, 255};
  engine::Color32 endColor{255, 255, 255, 255};
  constexpr bool operator==(const ThemeGradient&) const = default;
};
