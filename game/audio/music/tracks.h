// The soundtrack: ten tracks composed by our own code from the plans in tracks.cpp. Tracks 0
// to 6 rise in drive with the level bands of a game; 7 to 9 are lighter, for the menu and the
// store.
#pragma once
#include <memory>

#include "game/audio/music/track_plan.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/score.h"

namespace music {

inline constexpr int kTrackCount = 10;
/// Tracks 0 to kLevelTracks - 1 play in a game's level bands; the rest also in the menu and store.
inline constexpr int kLevelTracks = 7;

/// The plan of track `index` (0..kTrackCount-1).
const TrackPlan& Plan(int index);
/// The notes of track `index`, composed once per process and shared.
std::shared_ptr<const engine::Score> TrackScore(int index);
/// Track `index` as a clip the music source plays (its length is the score's).
engine::AudioClipPtr TrackClip(int index);

}  // namespace music
