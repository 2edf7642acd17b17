// Every value of the interface layer that someone might want to tune, in one place.
#pragma once
#include "platform/core/math.h"

namespace engine::ui_tuning {

/// States an animator may pass through in one advance (exit transitions whose clips are shorter
/// than the frame step). Bounds a ring of zero-length states that would otherwise never end.
inline constexpr int kMaxStateHopsPerAdvance = 8;
/// Cycles a looping clip may complete in one advance with their events fired; the rest of a
/// very long step is skipped without events (a clip much shorter than the frame step).
inline constexpr int kMaxLoopWrapsPerAdvance = 64;

/// Line renderer width at both ends unless authored, world units.
inline constexpr float kDefaultLineWidth = 0.05f;
/// Text size unless authored, local (canvas) units.
inline constexpr float kDefaultFontSize = 40.f;

/// The focus ring round the control the keys or the pad are on, canvas units: the gap between
/// the control and the ring, the ring's bright line, and the dark edge on both sides of it.
inline constexpr float kFocusRingGap = 10.f;
inline constexpr float kFocusRingWidth = 10.f;
inline constexpr float kFocusRingEdge = 4.f;
inline constexpr Color32 kFocusRingColor{255, 255, 255, 255};
inline constexpr Color32 kFocusRingEdgeColor{12, 14, 28, 210};
/// Moving the focus: a control must lie at least this far (canvas units) in the direction
/// pressed, and a step sideways costs this many steps along it, so the control straight ahead
/// wins over a nearer one off to the side.
inline constexpr float kFocusMinStep = 1.f;
inline constexpr float kFocusAcrossWeight = 2.f;

}  // namespace engine::ui_tuning
