// The game's effect sounds, synthesized by our own code: short, and silent at both ends so
// none of them clicks when it starts or stops. The index of each is its place in
// SoundManager::SFX.
#pragma once
#include "platform/audio/audio_clip.h"

namespace effects {

enum Index : int {
  kButton = 0,     ///< a button click
  kBreak = 1,      ///< a brick breaks
  kExtraBall = 2,  ///< a ball takes an extra-ball pickup
  kCoin = 3,       ///< a ball takes a coin
  kChest = 4,      ///< a chest opens
  kHit = 5,        ///< a ball hits a brick (SFX_Hit plays it)
  kEvolve = 6,     ///< a ball kind evolves
  kGameOver = 7,   ///< the game is lost
  kCount = 8,
};

/// The clip of effect `index` (made once per process and shared). kHit is the first hit timbre.
engine::AudioClipPtr Clip(int index);

/// The brick hit in a few timbres, so a stream of hits is not one tick over and over: the
/// plain tick, a drier and higher one off a triangle's edge, a thin crack for a brick about to
/// break and a low knock for a brick with a lot of life left.
enum HitTimbre : int { kHitTick = 0, kHitEdge = 1, kHitCrack = 2, kHitKnock = 3, kHitTimbres = 4 };
engine::AudioClipPtr HitClip(int timbre);
/// The timbre of a hit on a brick of this shape with this much life left (before the hit).
int HitTimbreFor(bool triangle, int life);

}  // namespace effects
