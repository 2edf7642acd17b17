// Every value of the audio layer that someone might want to tune, in one place.
#pragma once
#include <cstddef>

namespace engine::audio_tuning {

/// Output rate of the sound device, frames per second.
inline constexpr int kMixRate = 44100;
/// Output speakers; clips are spread to stereo when they are resampled.
inline constexpr int kMixChannels = 2;
/// Device buffer in frames. 512 frames is about 12 ms at 44.1 kHz, short enough for brick hits.
inline constexpr int kMixBufferFrames = 512;
/// Mixer channels allocated when the device opens; one per source, doubled when they run out.
inline constexpr int kInitialChannels = 32;

/// Pitch range a source accepts; values outside are clamped. The floor keeps the resampled copy
/// of a long clip from growing without bound (a copy is length / pitch long).
inline constexpr float kMinPitch = 0.1f;
inline constexpr float kMaxPitch = 8.0f;
/// Resampled copies are made per step of this size, so a pitch drawn at random for every hit
/// reuses a handful of copies instead of making a new one each time (0.005 is about 9 cents).
inline constexpr float kPitchQuantum = 0.005f;
/// Resampled copies that no channel is using are freed beyond this many.
inline constexpr std::size_t kChunkCacheLimit = 64;

/// Rate the synthesizer renders at unless told otherwise, frames per second.
inline constexpr int kSynthSampleRate = 44100;

}  // namespace engine::audio_tuning
