// Every picture of the game, as the list the renderer draws into its atlas at start.
#pragma once
#include "game/shared/ball_kinds.h"
#include "platform/render/picture.h"

namespace game_art {

/// The ball kinds of every tier in both skins (skin 0 an alias of skin 1), the icons, the
/// badges and pickups, the chest and the brick faces, under the names of sprite_names.h. The
/// painters read `catalogue` when the atlas is drawn: it must outlive the list.
engine::PictureList GamePictures(const catalogue::BallCatalogue& catalogue);

}  // namespace game_art
