// What the soundtrack must measure up to, rendered as the player hears it: the music report
// prints the figures against these and the soundtrack test holds the tracks to them.
#pragma once

namespace music::targets {
/// No sample at or above this, dBFS.
inline constexpr double kPeakDb = -1.0;
/// No stretch below -60 dBFS longer than this, seconds (the join of a track's end to its start
/// included: a player in one level band hears it restart).
inline constexpr double kLongestGapSeconds = 0.5;
/// Integrated loudness of the loudest track over the quietest, dB.
inline constexpr double kLoudnessSpreadDb = 1.5;
/// No DC offset above this (a mean of -60 dBFS).
inline constexpr double kDcOffset = 0.001;
/// Groove correlation of any two tracks at most this: above it they share one beat.
inline constexpr double kGrooveCorrelation = 0.8;
/// Chroma similarity of a reprise to its first statement at most this: above it the return
/// repeats the section note for note.
inline constexpr double kRepriseChroma = 0.9;
/// Tracks of the level bands last at least this long, seconds, so a band rarely hears one restart.
inline constexpr double kLevelTrackSeconds = 120.0;
}  // namespace music::targets
