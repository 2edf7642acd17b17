// Synth: the game's sounds are made here rather than loaded: simple tones with an envelope,
// mixed together, and a sequencer that renders a list of notes into a seamless music loop.
// Everything is deterministic: the same arguments give the same samples.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_tuning.h"

namespace engine::synth {

/// Square is band-limited (its harmonics stop below the Nyquist frequency); the others are plain.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack-decay-sustain-release shape of a note's level.
struct Envelope {
  float attack = 0.005f;  ///< seconds from silence to full level
  float decay = 0.05f;    ///< seconds from full level down to `sustain`
  float sustain = 0.7f;   ///< level held until the note is released, 0..1
  float release = 0.08f;  ///< seconds from the held level to silence, after `Tone::duration`
};

struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440.0f;   ///< Hz at the start (ignored by noise)
  float endFrequency = 0.0f;  ///< Hz reached at the release (a slide); 0 keeps `frequency`
  float duration = 0.1f;      ///< seconds held before the release
  float volume = 0.5f;        ///< peak level, 0..1
  Envelope envelope;
  std::uint32_t seed = 1;  ///< noise generator seed
};

/// A tone placed in a sequence.
struct Note {
  float start = 0.0f;  ///< seconds from the start of the sequence
  Tone tone;
};

/// Frequency of a MIDI note number in Hz (69 is A4 = 440 Hz, 60 is middle C).
float MidiToHz(float note);

/// Envelope level at `t` seconds into a note held for `duration` seconds, 0..1.
float EnvelopeLevel(const Envelope& envelope, float duration, float t);

/// One tone as mono samples: duration + release seconds long.
std::vector<float> Render(const Tone& tone, int sampleRate = audio_tuning::kSynthSampleRate);

/// Adds `src` times `gain` into `dst` from frame `at`, growing `dst` as needed.
void MixInto(std::vector<float>& dst, std::span<const float> src, std::size_t at, float gain = 1.0f);

/// Renders the notes into exactly `length` seconds. Tails that run past the end are wrapped to the
/// start, so the result repeats without a gap when played as a loop.
std::vector<float> RenderLoop(std::span<const Note> notes, float length, int sampleRate = audio_tuning::kSynthSampleRate);

/// A mono clip from float samples (clamped to [-1, 1]).
AudioClipPtr ToClip(std::string name, std::span<const float> mono, int sampleRate = audio_tuning::kSynthSampleRate);

/// Shorthands: one tone as a clip; a note list as a loop clip.
AudioClipPtr MakeTone(std::string name, const Tone& tone, int sampleRate = audio_tuning::kSynthSampleRate);
AudioClipPtr MakeLoop(std::string name, std::span<const Note> notes, float length,
                      int sampleRate = audio_tuning::kSynthSampleRate);

}  // namespace engine::synth
