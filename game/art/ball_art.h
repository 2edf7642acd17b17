// Ball pictures: one look per ball kind, a family of looks per tier.
#pragma once
#include "platform/render/art_canvas.h"

namespace game_art {

/// Kinds with a look of their own in `tier` (1..art_tuning::kBallTiers); 0 for another tier.
int BallKinds(int tier);

/// One ball kind: `tier` 1..4, `kind` 0.. (any number: past the tier's own looks they repeat
/// with turned hues), `skin` 1 (as a chest gives it) or 2 (evolved: a metal ring and a sparkle).
void PaintBall(engine::art::ArtCanvas& c, int tier, int kind, int skin);

}  // namespace game_art
