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

/// The clip of effect `index` (made once per process and shared).
engine::AudioClipPtr Clip(int index);

}  // namespace effects
