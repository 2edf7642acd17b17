// Resampling of a clip to the device's rate and speaker layout, at a pitch. Kept apart from the
// SDL backend so it can be checked without a sound device.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

/// The clip as interleaved stereo 16-bit frames at `outRate`, played `pitch` times faster
/// (linear interpolation; mono is copied to both speakers). The result has
/// ceil(frames / (clipRate * pitch / outRate)) frames; a score clip gives none. `pitch` and `outRate` must be positive.
std::vector<std::int16_t> ResampleToStereo(const AudioClip& clip, int outRate, double pitch);

}  // namespace engine
