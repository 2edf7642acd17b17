// TrackPlan: what a composer decides about one track (key, tempo, instruments, its form section
// by section, its groove, bass figure and comping rhythm, how busy the tune is); the composer
// turns it into note data. The plans of the ten tracks are in tracks.cpp.
//
// Rhythms are written as step strings over one four-beat bar: 16 steps (sixteenths) or 12
// (eighth-note triplets, for a shuffle or a 12/8 feel). Drums: 'X' accent, 'x' hit, 'o' ghost,
// '.' rest. Bass: 'R' root (accented), 'r' root, 'O' root an octave up, '3' '5' '7' the chord's
// third, fifth and seventh, 'a' a step leading into the next chord's root, '-' holds the note
// before, '.' rest. Comping: 'X' accented chord, 'x' chord, '-' hold, '.' rest (an arpeggio
// plays the next note of the chord on each hit instead).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace music {

enum class Mode { Major, Minor, Dorian, Mixolydian };

/// Parts a section plays (bit mask).
enum Part : std::uint8_t {
  kMelodyPart = 1,
  kBassPart = 2,
  kChordPart = 4,
  kPadPart = 8,
  kCounterPart = 16,  ///< a second line that answers the tune, for varied returns
  kAllParts = kMelodyPart | kBassPart | kChordPart | kPadPart,
};

/// One section of a track's form. A section whose label came before is a return of that one.
struct SectionPlan {
  char label = 'A';  ///< 'I' intro, 'A', 'B', 'C' bridge, 'D' breakdown, 'O' outro
  int bars = 8;      ///< a multiple of two
  int progression = 0;   ///< index into TrackPlan::progressions
  int barsPerChord = 1;  ///< 2: the chords move at half speed
  int transpose = 0;     ///< semitones up from the track's key (a key change)
  int variation = 0;     ///< 0 as first stated; 1 the tune turned and displaced; 2 a new answer
  std::uint8_t parts = kAllParts;
  int drums = 2;  ///< 0 none, 1 the core lines, 2 the full groove, 3 with crashes and extra lines
};

/// One instrument of a track.
struct Voice {
  int program = -1;  ///< General MIDI program 0..127; -1 leaves the part out
  int volume = 100;  ///< channel volume 0..127
  int pan = 64;      ///< 0 left .. 127 right
  int reverb = 40;   ///< reverb send 0..127
  int chorus = 0;    ///< chorus send 0..127
};

/// One drum sound's line in the groove.
struct DrumLine {
  int key;            ///< General MIDI drum key
  const char* steps;  ///< 12 or 16 steps
  int level;          ///< the section drum level (SectionPlan::drums) from which it plays
};

struct TrackPlan {
  const char* name = "";
  int tonic = 60;  ///< MIDI key of the key's first degree
  Mode mode = Mode::Major;
  float tempo = 120.0f;  ///< beats per minute, four beats a bar
  /// Chord progressions the sections draw on, one chord a step, as scale degrees 0..6: by
  /// custom A, B, the bridge, then the new harmony of A's and B's returns.
  std::array<std::array<int, 4>, 5> progressions{{{0, 4, 5, 3}, {5, 3, 0, 4}, {3, 4, 5, 5}, {0, 0, 3, 4}, {3, 4, 0, 0}}};
  std::vector<SectionPlan> form;
  bool sevenths = false;                ///< four-note chords
  int melodyNotesPerBar = 4;            ///< 2 (long notes) .. 8 (running eighths)
  int melodyLow = 67, melodyHigh = 84;  ///< the melody's range, MIDI keys
  int bassLow = 36;                     ///< the lowest root of the bass, MIDI key
  Voice melody, counter, bass, chords, pad;
  Voice drums{0, 100, 64, 30, 0};  ///< program: the drum kit (0 standard)
  const char* bassFigure = "R.......r.......";
  const char* comp = "X-------x-------";
  bool arpeggio = false;  ///< the comping plays the chord one note at a time
  std::vector<DrumLine> groove;
  const char* fill = "";  ///< the last bar of a section, from its first non-rest step: 's' snare, 't' 'm' 'l' toms, 'k' kick
  float swing = 0.0f;     ///< of a sixteenth, how late the off sixteenths of 16-step lines come
  float gain = 1.0f;      ///< output level, balanced so the tracks sound equally loud
  std::uint32_t seed = 1;  ///< the melody's choices
};

}  // namespace music
