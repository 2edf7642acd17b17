// TrackPlan: what a composer decides about one track (key, tempo, instruments, harmony, how
// busy each part is); the composer turns it into note data. The plans of the ten tracks are in
// tracks.cpp.
#pragma once
#include <array>
#include <cstdint>

namespace music {

enum class Mode { Major, Minor, Dorian, Mixolydian };

/// How the chord part plays each bar's chord.
enum class ChordStyle {
  Pad,       ///< held through the bar
  Arpeggio,  ///< the chord's notes one after another in eighths
  Stabs,     ///< short chords on the off-beats
  Strum,     ///< a strummed rhythm: long, short, short, long
};

/// How the bass walks under the chords.
enum class BassStyle {
  Held,       ///< the root through the bar
  RootFifth,  ///< root and fifth on the half bars
  Walking,    ///< quarter notes: root, third, fifth, a step into the next root
  Eighths,    ///< driving eighths with an octave jump at the end of the bar
};

/// The drum pattern, from the lightest to the busiest.
enum class Groove {
  Shaker,    ///< a shaker and a soft kick
  Brushes,   ///< ride, side stick and a soft kick
  Light,     ///< kick on one and three, soft hats
  Backbeat,  ///< kick, snare on two and four, eighth hats
  Clap,      ///< backbeat with claps and an open hat
  Dance,     ///< four on the floor, off-beat open hats, sixteenth shaker
  Drive,     ///< syncopated kick, sixteenth hats
  Rock,      ///< rock beat, crashes and fills
  Double,    ///< double-time kick and snare, sixteenth hats, crashes and fills
};

/// One instrument of a track.
struct Voice {
  int program = -1;  ///< General MIDI program 0..127; -1 leaves the part out
  int volume = 100;  ///< channel volume 0..127
  int pan = 64;      ///< 0 left .. 127 right
  int reverb = 40;   ///< reverb send 0..127
};

struct TrackPlan {
  const char* name = "";
  int tonic = 60;  ///< MIDI key of the key's first degree
  Mode mode = Mode::Major;
  float tempo = 120.0f;  ///< beats per minute, four beats a bar
  /// Chords of the two sections, one a bar, as scale degrees 0..6 (0 = the tonic chord).
  std::array<int, 4> progressionA{0, 4, 5, 3};
  std::array<int, 4> progressionB{5, 3, 0, 4};
  bool sevenths = false;                ///< four-note chords
  int melodyNotesPerBar = 4;            ///< 2 (long notes) .. 8 (running eighths)
  int melodyLow = 67, melodyHigh = 84;  ///< the melody's range, MIDI keys
  Voice melody, bass, chords, pad;
  Voice drums{0, 100, 64, 30};  ///< program: the drum kit (0 standard)
  ChordStyle chordStyle = ChordStyle::Pad;
  BassStyle bassStyle = BassStyle::Held;
  Groove groove = Groove::Light;
  float gain = 1.0f;       ///< output level, balanced so the tracks sound equally loud
  std::uint32_t seed = 1;  ///< the melody's choices
  /// Form: intro, section A, section B, A again, outro; bars of each.
  int introBars = 2, sectionBars = 8, outroBars = 2;
};

}  // namespace music
