// The names of the game's pictures in the atlas, typed here once. Scene code, the picture list
// and the tests all take them from here.
#pragma once
#include <string>
#include <string_view>

namespace sprites {

// Interface icons: white, tinted by the widget colour.
inline constexpr const char* kIconPlay = "play";
inline constexpr const char* kIconPause = "pause";
inline constexpr const char* kIconClose = "close";
inline constexpr const char* kIconHome = "home";
inline constexpr const char* kIconStore = "store";
inline constexpr const char* kIconVolume = "volume";
inline constexpr const char* kIconVolumeOff = "volume_off";
inline constexpr const char* kIconMusic = "music";
inline constexpr const char* kIconMusicOff = "music_off";
inline constexpr const char* kIconVideo = "video";
inline constexpr const char* kIconPlus = "plus";
inline constexpr const char* kIconRestart = "restart";
inline constexpr const char* kIconLeaderboard = "leaderboard";
inline constexpr const char* kIconLock = "lock";
inline constexpr const char* kIconCheck = "check";
inline constexpr const char* kIconChevron = "chevron";  ///< points right: a step to the next, not "play"
inline constexpr const char* kIconCloud = "cloud";

// Badges and pickups (light greys, tinted), and the chest (its own colours).
inline constexpr const char* kCrown = "crown";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kChest = "chest";
inline constexpr const char* kRing = "ring";  ///< the extra-ball pickup's look
inline constexpr const char* kRingThin = "ring_thin";  ///< a selection ring that frames without weighing
inline constexpr const char* kGlow = "glow";
inline constexpr const char* kSpark = "spark";
inline constexpr const char* kBurst = "burst";             ///< rays of the chest opening
inline constexpr const char* kPickupBall = "pickup_ball";  ///< a ring round a small ball

// Brick faces: the square and the right triangles, named by the corner of their right angle.
inline constexpr const char* kBrickSquare = "q0";
inline constexpr const char* kBrickTriangleBL = "t_bl";
inline constexpr const char* kBrickTriangleBR = "t_br";
inline constexpr const char* kBrickTriangleTL = "t_tl";
inline constexpr const char* kBrickTriangleTR = "t_tr";
/// The triangle the board turns by its object: the same picture as kBrickTriangleBL.
inline constexpr const char* kBrickTriangle = "triangle";
/// The hit flash of the square and of the turned triangle.
inline constexpr const char* kBrickSquareFlash = "q0_flash";
inline constexpr const char* kBrickTriangleFlash = "triangle_flash";
/// A brick's shard: a small chip with a lit edge, tinted by the brick's colour.
inline constexpr const char* kShard = "shard";
/// The board's vignette: clear in the middle, darker to the edges (stretched over the field).
inline constexpr const char* kVignette = "vignette";

/// The lock over a kind not owned yet on its store button (its own colours).
inline constexpr const char* kLockCover = "lock_cover";

/// A ball kind's picture: "ball_<id>_<skin>", `id` the kind's catalogue ID, skin 1 as a chest
/// gives it, 2 evolved.
inline std::string Ball(std::string_view id, int skin) { return "ball_" + std::string(id) + "_" + std::to_string(skin); }

}  // namespace sprites
