// Sizes the game's pictures are drawn at and the numbers of the ball catalogue's pictures, in
// one place. Every picture is drawn at each of its levels (sides in texels, smallest first); an
// image samples the smallest level at least as large as it is on screen.
#pragma once
#include <array>

namespace art_tuning {

/// Ball pictures: a small level for balls in play, a large one for the menu and the store.
inline constexpr std::array<int, 2> kBallLevels{32, 96};
/// Skins drawn for each kind of the ball catalogue (1 as a chest gives it, 2 evolved).
inline constexpr int kBallSkins = 2;
/// Icons: a small level for the HUD and a large one for panels.
inline constexpr std::array<int, 2> kIconLevels{48, 128};
/// The crown, the coin and the pickups.
inline constexpr std::array<int, 2> kBadgeLevels{48, 192};
/// The chest is only ever large.
inline constexpr std::array<int, 2> kChestLevels{96, 256};
/// Brick faces.
inline constexpr std::array<int, 2> kBrickLevels{64, 192};
/// The tile's half side in a brick picture (unit space): the rest is the drop shadow's margin, so
/// a brick's picture is its size / this.
inline constexpr float kBrickTileShare = 0.88f;
/// The rim and the bevel inside it (unit space), the rim's shade of the face and the shadow's
/// opacity.
inline constexpr float kBrickRim = 0.05f;
inline constexpr float kBrickBevel = 0.07f;
inline constexpr float kBrickRimShade = 0.52f;
inline constexpr float kBrickShadow = 0.45f;
/// The board's vignette and the launch area's plate.
inline constexpr std::array<int, 2> kBoardLevels{64, 128};

}  // namespace art_tuning
