// Where things sit on the store screen, canvas units (1080 x 1920, origin at the centre, y up).
#pragma once
#include "game/scene/layout.h"
#include "platform/core/math.h"

namespace store_layout {

using engine::Vec2;

/// The selected ball on top, its frame and glow, the two skin arrows and the evolve progress.
inline constexpr Vec2 kTopBall{0, 590};
inline constexpr float kTopBallSize = 220;  ///< drawn diameter of the selected ball
inline constexpr float kTopFrameSize = 300;
inline constexpr float kArrowOffsetX = 260;
inline constexpr float kMiniBallsY = 410;
inline constexpr float kMiniBallSize = 34;
inline constexpr float kMiniBallStep = 56;
inline constexpr int kMiniBalls = 5;
/// The default and evolve controls sit either side of the evolve progress, clear of the arrows
/// above and the chest row below.
inline constexpr Vec2 kDefaultButton{375, 425};

/// The evolve button, opposite the default one; it shows only for a kind with enough copies.
inline constexpr Vec2 kEvolveButton{-375, 425};
/// A ring round the top ball pulses when a kind is chosen (seconds).
inline constexpr float kDemoPulse = 0.45f;

/// The chest and the "get balls" panel that comes up over it; the shop button and the coins
/// video (offered when no chest is left) on either side.
inline constexpr Vec2 kChest{0, 240};
inline constexpr float kChestSize = 170;
inline constexpr Vec2 kChestCountAt{72, -52};
inline constexpr Vec2 kChestCountSize{100, 56};
inline constexpr Vec2 kShopButton{375, 240};
inline constexpr Vec2 kAdButton{-375, 240};
/// The "no chests" prompt covers the chest only, between the shop and the coins video.
inline constexpr Vec2 kBuyPromptSize{420, 170};

/// The coin shop panel (centred on the screen).
inline constexpr Vec2 kShopPanelSize{960, 1340};
inline constexpr Vec2 kShopClose{400, 580};
inline constexpr float kOfferOffsetX = 220;
inline constexpr float kOfferY = 140;
inline constexpr float kVideoY = -180;
inline constexpr float kOddsY = -400;
inline constexpr float kNoticeY = -560;
inline constexpr Vec2 kNoticeSize{760, 100};

/// The opening, over the whole screen: the big chest, then the won ball in its place, both
/// centred on the rays; the name and tier under the frame, a duplicate's card under them, and the
/// tap hint at the bottom.
inline constexpr float kRevealY = 120;
inline constexpr float kBigChestSize = 380;
inline constexpr float kRaysSize = 900;
inline constexpr float kWonFrameSize = 300;
inline constexpr float kWonBallSize = 200;
inline constexpr Vec2 kNewBadgeSize{170, 76};
inline constexpr Vec2 kNewBadgeAt{kWonFrameSize * 0.42f, kWonFrameSize * 0.40f};
inline constexpr float kDuplicateY = kRevealY - 560;
inline constexpr Vec2 kDuplicateSize{600, 240};
inline constexpr float kTapHintY = -660;
inline constexpr Vec2 kRevealCardAt{0, -115};
inline constexpr Vec2 kRevealCardSize{960, 1190};

/// The evolve panel: the level-1 and the level-2 skin side by side.
inline constexpr Vec2 kEvolvePanelSize{920, 900};
inline constexpr float kEvolveOffsetX = 250;
inline constexpr float kEvolveBallSize = 200;
inline constexpr float kEvolveTitleY = 330;
inline constexpr float kEvolveNameY = 245;  ///< the kind's name under the title
inline constexpr float kEvolveBallsY = 20;
inline constexpr float kEvolveBurstSize = 480;  ///< the rays behind the new skin
inline constexpr Vec2 kStoreCash{0, 240};
inline constexpr Vec2 kStoreCashSize{kBuyPromptSize.x + 40, 170};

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
/// The copies pill under an owned kind's picture, clear of the tier label below.
inline constexpr Vec2 kCopiesAt{0, -84};
inline constexpr Vec2 kCopiesSize{84, 34};

/// The play control at the bottom.
inline constexpr Vec2 kPlay{0, -850};

}  // namespace store_layout
