// Ball pictures: the two skins of every kind of the ball catalogue.
#pragma once
#include <string_view>
#include <vector>

#include "game/shared/ball_kinds.h"
#include "platform/render/art_canvas.h"

namespace game_art {

/// Names of the patterns a kind may be painted with (the catalogue's "look").
const std::vector<std::string_view>& BallLooks();

/// One skin of `kind` of `tier` (1..4): `skin` 1 as a chest gives it, 2 evolved (a metal ring and
/// a sparkle; a rainbow ring on tier 4). An unknown look paints as "gloss".
void PaintBall(engine::art::ArtCanvas& c, const catalogue::BallKind& kind, int tier, int skin);

}  // namespace game_art
