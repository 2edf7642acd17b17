// The composer: turns a TrackPlan into a score in four parts (melody, bass, chords with an
// optional pad, drums), in the form intro, A, B, A, outro. The same plan always gives the
// same notes.
#pragma once
#include "game/audio/music/track_plan.h"
#include "platform/audio/score.h"

namespace music {

engine::Score Compose(const TrackPlan& plan);

/// MIDI key of scale degree `degree` (any integer: 7 is the tonic an octave up) of the plan's key.
int DegreeKey(const TrackPlan& plan, int degree);

}  // namespace music
