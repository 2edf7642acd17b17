// The board's own pictures besides the bricks: the vignette over the field and a brick's shard.
#pragma once
#include "platform/render/art_canvas.h"

namespace game_art {

/// Clear in the middle, black towards the edges and corners (its alpha carries it).
void PaintVignette(engine::art::ArtCanvas& c);
/// A chip of a broken brick: a rounded triangle with a lit top edge, white to be tinted.
void PaintShard(engine::art::ArtCanvas& c);

}  // namespace game_art
