// Every value of the game's sound that an author tunes, in one place.
#pragma once

namespace sound_tuning {
/// Seconds of game time the music takes to fade out (it is silent for the last third).
inline constexpr float kFadeOutSeconds = 1.33f;
/// Seconds of game time the music takes to come back.
inline constexpr float kFadeInSeconds = 1.f;
/// Shortest gap between two brick-hit sounds, game seconds.
inline constexpr float kHitCooldown = 0.05f;
/// Effect sources; index 5 is the brick hit.
inline constexpr int kEffectSources = 6;
inline constexpr int kHitSource = 5;
}  // namespace sound_tuning
