// The composer: turns a TrackPlan into a score in up to six parts (melody, a counter-line, bass,
// comping chords, a pad, drums), section by section as the plan's form has them: each section's
// chords, key, groove level and parts, a fill at its end, and its returns varied. The same plan
// always gives the same notes.
#pragma once
#include "game/audio/music/track_plan.h"
#include "platform/audio/score.h"

namespace music {

engine::Score Compose(const TrackPlan& plan);

/// MIDI key of scale degree `degree` (any integer: 7 is the tonic an octave up) of the plan's key.
int DegreeKey(const TrackPlan& plan, int degree);

}  // namespace music
