// Draws the pictures of the game into the atlas at start, beside the ones the drawer itself needs.
#pragma once
#include "platform/render/atlas.h"
#include "platform/render/picture.h"

namespace engine {

/// Sprite names the atlas always has, whatever the game hands it.
inline constexpr const char* kSpriteWhite = "white";    ///< a white block (plain shapes)
inline constexpr const char* kSpriteCircle = "circle";  ///< anti-aliased disk, several levels
inline constexpr const char* kSpriteLine = "line";      ///< soft-edged line cross-section

/// Fills a fresh atlas with the drawer's own pictures and then every picture of `pictures`, in
/// the list's order, and adds its aliases. False (with a logged error) when they do not fit.
/// Without `paint` only the names and places are made (same layout, no drawing): what the null
/// renderer needs.
bool BuildAtlas(Atlas& atlas, const PictureList& pictures, bool paint = true);

}  // namespace engine
