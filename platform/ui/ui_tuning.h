// Every value of the interface layer that someone might want to tune, in one place.
#pragma once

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

}  // namespace engine::ui_tuning
