// Badges and pickups. All but the chest are white or grey so the widget colour tints them.
#pragma once
#include "platform/render/art_canvas.h"

namespace game_art {

void PaintCrown(engine::art::ArtCanvas& c);
void PaintCoin(engine::art::ArtCanvas& c);
/// In its own colours: wood, gold bands and a lock.
void PaintChest(engine::art::ArtCanvas& c);
/// A white ring (the extra-ball pickup's look).
void PaintRing(engine::art::ArtCanvas& c);
void PaintRingThin(engine::art::ArtCanvas& c);
/// A soft white glow, opaque in the middle and fading to nothing at the edge.
void PaintGlow(engine::art::ArtCanvas& c);
/// Rays bursting from the middle, white (the chest opening).
void PaintBurst(engine::art::ArtCanvas& c);
/// A four-pointed sparkle.
void PaintSpark(engine::art::ArtCanvas& c);
/// The extra-ball pickup: a ring round a small ball, white.
void PaintPickupBall(engine::art::ArtCanvas& c);
/// The cover of a kind not owned yet, in its own colours: a dark disk with a padlock.
void PaintLockCover(engine::art::ArtCanvas& c);

}  // namespace game_art
