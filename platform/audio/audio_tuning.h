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

// ---- music from note data (FluidSynth) ----
/// FluidSynth's master gain; each score's own gain comes on top. Low enough that a full band
/// stays well under the ceiling before the score's gain.
inline constexpr float kScoreSynthGain = 0.5f;
/// Voices FluidSynth may sound at once.
inline constexpr int kScorePolyphony = 128;
/// A score fades in over its first frames and out over its last ones, so the end of one track
/// joins the start of the next (or itself) without a click.
inline constexpr double kScoreFadeInSeconds = 0.005;
/// The fade-out is long enough that the last reverb tail dies away in it rather than being cut.
inline constexpr double kScoreFadeOutSeconds = 0.25;
/// Frames rendered and thrown away when a score starts, so the voices of the one before are
/// gone (about 90 ms of sound, under 2 ms of work); the reverb and chorus are emptied after.
inline constexpr int kScoreFlushFrames = 4096;
/// The room every score plays in (FluidSynth's reverb: room size and damping 0..1, width 0..100,
/// level 0..1), and its chorus (voices, level, speed in Hz, depth in ms). Each part's send is
/// its own (ScorePart::reverb, ::chorus).
inline constexpr double kReverbRoom = 0.62, kReverbDamp = 0.35, kReverbWidth = 0.9, kReverbLevel = 0.75;
inline constexpr int kChorusVoices = 3;
inline constexpr double kChorusLevel = 1.4, kChorusSpeed = 0.35, kChorusDepth = 7.0;
/// TinySoundFont (the browser's synthesizer; its instruments' levels are in tsf_balance.h): the
/// voices each channel may sound at once; the levels of the room (RoomReverb, on FluidSynth's room
/// size, damping and width) and of the chorus (RoomChorus, on its voices, speed and depth).
inline constexpr int kTinyVoicesPerChannel = 32;
inline constexpr double kTinyReverbLevel = 0.8;
inline constexpr double kTinyChorusLevel = 1.4;
/// The master chain (MusicMix): the high-pass corner under the bass, and the presence shelf.
inline constexpr double kMixHighPassHz = 42.0;
inline constexpr double kMixPresenceHz = 2500.0, kMixPresenceDb = 5.0;
/// Soft ceiling on rendered music: samples pass unchanged up to the knee and bend towards the
/// ceiling above it, which stays under -1 dBFS (0.891).
inline constexpr float kScoreKnee = 0.70f;
inline constexpr float kScoreCeiling = 0.87f;
/// A sample above this (-60 dBFS) counts as sound, for the first-note measurement.
inline constexpr float kAudibleLevel = 0.001f;

}  // namespace engine::audio_tuning
