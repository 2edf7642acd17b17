// Draws every picture of the game into the atlas at start.
#pragma once
#include <string>

#include "platform/render/atlas.h"

namespace engine {

/// Sprite names the atlas always has, besides the balls "ball_<tier>_<kind>_<skin>" (tier 1..4,
/// kind 0..7, skin 0..2 with 0 showing as 1), the icons of art::IconNames(), "crown", "coin",
/// "chest", "ring", "glow", "spark", "pickup_ball", the bricks "q0" (square) and "t_bl", "t_br",
/// "t_tl", "t_tr" (right angle at that corner; "triangle" is "t_bl").
inline constexpr const char* kSpriteWhite = "white";    ///< a white block (plain shapes)
inline constexpr const char* kSpriteCircle = "circle";  ///< anti-aliased disk, several levels
inline constexpr const char* kSpriteLine = "line";      ///< soft-edged line cross-section

/// Fills a fresh atlas with every generated picture. False (with a logged error) when they do
/// not fit, which only a change of the tuning values can cause. Without `paint` only the names
/// and places are made (same layout, no drawing): what the null renderer needs.
bool BuildAtlas(Atlas& atlas, bool paint = true);

/// "ball_<tier>_<kind>_<skin>".
std::string BallSpriteName(int tier, int kind, int skin);

}  // namespace engine
