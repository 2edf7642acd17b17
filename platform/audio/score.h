// Score: music written down as note data, the way a composer would: parts on General MIDI
// instruments, notes placed in beats, one tempo. Devices with a synthesizer render it while it
// plays; every device knows its length from the notes alone, so a playlist runs without sound.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One instrument of a score, on its own MIDI channel.
struct ScorePart {
  int channel = 0;   ///< MIDI channel 0..15; channel 9 is the drum kit
  int program = 0;   ///< General MIDI program 0..127 (on channel 9: the kit, 0 = standard)
  int volume = 100;  ///< channel volume (controller 7), 0..127
  int pan = 64;      ///< controller 10: 0 left, 64 centre, 127 right
  int reverb = 40;   ///< reverb send (controller 91), 0..127
  int chorus = 0;    ///< chorus send (controller 93), 0..127
};

struct ScoreNote {
  float beat = 0.0f;    ///< start, beats from the top of the score
  float length = 1.0f;  ///< beats held (drum hits: anything short)
  std::uint8_t channel = 0;
  std::uint8_t key = 60;        ///< MIDI key, 60 = middle C (on channel 9: the drum sound)
  std::uint8_t velocity = 100;  ///< 1..127
};

/// A stretch of a score as its composer names it (intro, verse, bridge...). A section that
/// brings back an earlier one names it in `repriseOf`, so the return can be measured against
/// its first statement.
struct ScoreSection {
  std::string name;
  float beat = 0.0f;   ///< start, beats from the top
  float beats = 0.0f;  ///< length in beats
  int repriseOf = -1;  ///< index of the section it returns to; -1 for new material
};

struct Score {
  std::string name;
  float tempo = 120.0f;  ///< beats per minute
  float beats = 0.0f;    ///< length in beats; notes are cut at the end
  float gain = 1.0f;     ///< output level, tuned so every score sounds about as loud as the others
  std::vector<ScorePart> parts;
  std::vector<ScoreNote> notes;
  std::vector<ScoreSection> sections;  ///< in time order; may be empty

  double secondsPerBeat() const { return tempo > 0.0f ? 60.0 / tempo : 0.0; }
  /// Length in seconds.
  double seconds() const { return beats * secondsPerBeat(); }
};

/// A note switched on or off at a frame, as the synthesizer is told.
struct ScoreEvent {
  std::int64_t frame = 0;
  bool on = false;
  std::uint8_t channel = 0, key = 0, velocity = 0;
};

/// The score's note-ons and note-offs at `sampleRate`, in time order (at one frame, offs before
/// ons, so a repeated key sounds again). Notes are cut at the score's end; notes starting at or
/// after it, or on a channel above 15, are left out.
std::vector<ScoreEvent> ScoreEvents(const Score& score, int sampleRate);

/// Length of the score in frames at `sampleRate`.
std::int64_t ScoreFrames(const Score& score, int sampleRate);

}  // namespace engine
