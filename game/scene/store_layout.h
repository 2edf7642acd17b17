// Where things sit on the store screen, canvas units (1080 x 1920, origin at the centre, y up).
#pragma once
#include "game/scene/layout.h"
#include "platform/core/math.h"

namespace store_layout {

using engine::Vec2;

/// The selected ball on top, its frame and glow, the two skin arrows and the evolve progress.
inline constexpr Vec2 kTopBall{0, 560};
inline constexpr float kTopBallSize = 220;  ///< drawn diameter of the selected ball
inline constexpr float kTopFrameSize = 300;
inline constexpr float kArrowOffsetX = 260;
inline constexpr Vec2 kArrowSize{120, 120};
inline constexpr float kMiniBallsY = 390;
inline constexpr float kMiniBallSize = 34;
inline constexpr float kMiniBallStep = 56;
inline constexpr int kMiniBalls = 5;
inline constexpr Vec2 kDefaultButton{390, 390};
inline constexpr Vec2 kDefaultButtonSize{240, 80};

/// The chest and the "get balls" panel that comes up over it.
inline constexpr Vec2 kChest{0, 240};
inline constexpr float kChestSize = 170;
inline constexpr Vec2 kStoreCash{0, 240};
inline constexpr Vec2 kStoreCashSize{940, 170};

/// The kind buttons: one row per tier, the first row's centre here, rows going down.
inline constexpr float kFirstRowY = 20;
inline constexpr float kRowStep = 228;
inline constexpr float kButtonStep = 140;  ///< between neighbouring buttons of a row
inline constexpr float kButtonSize = 120;
inline constexpr float kRingSize = 138;
inline constexpr float kTierLabelAbove = 92;
/// The ball picture on a locked button (scaled up twice, with the cover, once the kind is owned).
inline constexpr float kButtonBallSize = 96;
inline constexpr float kLockedBallScale = 0.5f;
inline constexpr float kMarkSize = 22;  ///< level marks, before the owned look doubles them
inline constexpr Vec2 kMarkAt{22, -22};

/// The play control at the bottom.
inline constexpr Vec2 kPlay{0, -850};
inline constexpr Vec2 kPlaySize{440, 140};

}  // namespace store_layout
