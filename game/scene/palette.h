// Colours of the authored scene: a dark board with bright, rounded controls.
#pragma once
#include "platform/core/math.h"

namespace palette {
using engine::Color32;
inline constexpr Color32 kBackground{16, 18, 30, 255};
inline constexpr Color32 kPlayfield{24, 27, 44, 255};
inline constexpr Color32 kHudBar{11, 12, 22, 255};
inline constexpr Color32 kPanel{30, 33, 54, 255};  ///< the plate of a panel over a screen
inline constexpr Color32 kWall{58, 64, 104, 255};
inline constexpr Color32 kFloorLine{120, 130, 190, 255};
inline constexpr Color32 kFieldLine{255, 255, 255, 9};  ///< between the cells, barely there
inline constexpr Color32 kLaunchPlate{20, 22, 37, 255};
inline constexpr Color32 kLaunchEdge{44, 48, 78, 255};
inline constexpr Color32 kLoseLine{235, 70, 90, 150};
inline constexpr Color32 kText{240, 242, 255, 255};
inline constexpr Color32 kTextDim{150, 156, 190, 255};
inline constexpr Color32 kAccent{255, 196, 40, 255};   ///< gold: title, best level, coins
inline constexpr Color32 kPlay{64, 200, 120, 255};     ///< play button
inline constexpr Color32 kStore{90, 140, 255, 255};    ///< store button
inline constexpr Color32 kVolume{200, 100, 240, 255};  ///< volume button
inline constexpr Color32 kNeutralButton{70, 78, 120, 255};
inline constexpr Color32 kMuted{96, 100, 120, 255};  ///< a toggle that is off
inline constexpr Color32 kIcon{255, 255, 255, 255};
/// The soft drop under a label on a coloured plate or a title over the board.
inline constexpr Color32 kTextShadow{0, 0, 0, 120};
inline constexpr Color32 kDim{0, 0, 0, 190};  ///< behind full-screen panels
inline constexpr Color32 kFade{0, 0, 0, 255};
// The three launcher lines: the drag line fades out towards the pointer, the aim lines from the
// ball to the hit.
inline constexpr Color32 kDragStart{255, 255, 255, 150};
inline constexpr Color32 kDragEnd{255, 255, 255, 20};
inline constexpr Color32 kAimStart{255, 214, 90, 255};
inline constexpr Color32 kAimEnd{255, 90, 160, 60};
}  // namespace palette
