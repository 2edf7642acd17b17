// Every value of the game's sound that an author tunes, in one place (the tracks' own values are
// in music/tracks.cpp, the effects' in effects.cpp).
#pragma once

namespace sound_tuning {
/// Seconds of game time the music takes to fade out (it is silent for the last third).
inline constexpr float kFadeOutSeconds = 1.33f;
/// Seconds of game time the music takes to come back.
inline constexpr float kFadeInSeconds = 1.f;
/// Shortest gap between two brick-hit sounds, game seconds.
inline constexpr float kHitCooldown = 0.05f;
/// The brick hit's pitch is drawn from this range, both ends included.
inline constexpr float kHitPitchLow = 0.97f;
inline constexpr float kHitPitchHigh = 1.03f;
/// A brick hit with this much life or less (before the hit) cracks; with this much or more it knocks.
inline constexpr int kHitCrackLife = 2;
inline constexpr int kHitKnockLife = 25;
/// Effect sources in the list; index 5 is the brick hit.
inline constexpr int kHitSource = 5;
/// Tracks the playlist plays, and the levels that share one track.
inline constexpr int kTracks = 10;
inline constexpr int kLevelsPerTrack = 5;
}  // namespace sound_tuning
