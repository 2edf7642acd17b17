/*
 * Holds the track plans as data and turns them into scores and clips when first asked. MakePlans
 * fills the table, Plan reads it, TrackScore composes from it and TrackClip wraps those scores, so
 * a first call for a clip builds all three stages in that order. Each stage sits in a function's
 * static array, built whole at the first call and then shared for the life of the process, so a
 * plan can only be changed in MakePlans. An index out of range is checked and answered with track
 * 0.
 */
#include "game/audio/music/tracks.h"

#include <array>

#include "game/audio/music/composer.h"
#include "game/audio/sound_tuning.h"
#include "platform/core/check.h"

namespace music {
// A track count that changes in one place only stops the build here; the 3 stands for tracks 7, 8
// and 9.
static_assert(kTrackCount == sound_tuning::kTracks && kLevelTracks == sound_tuning::kTracks - 3,
              "the playlist plays tracks 0 to 6 by level band, 7 to 9 after them and off the board");
namespace {

// General MIDI programs (0-based) and kits the plans use.
// clang-format off
enum Program : int {
  kPiano = 0, kBright = 1, kRhodes = 4, kEPiano2 = 5, kCelesta = 8, kMusicBox = 10, kVibes = 11, kMarimba = 12,
  kOrgan = 17, kNylon = 24, kSteel = 25, kJazzGuitar = 26, kCleanGuitar = 27, kMutedGuitar = 28, kOverdrive = 29,
  kDistortion = 30, kAcousticBass = 32, kFingerBass = 33, kPickBass = 34, kFretless = 35, kSlapBass = 36, kSynthBass = 38,
  kSynthBass2 = 39, kHarp = 46, kStrings = 48, kSlowStrings = 49, kSynthStrings = 50, kTrumpet = 56, kBrass = 61,
  kSynthBrass = 62, kAltoSax = 65, kClarinet = 71, kFlute = 73, kPanFlute = 75, kSquareLead = 80, kSawLead = 81,
  kCalliope = 82, kWarmPad = 89, kPolySynth = 90, kChoirPad = 91, kHaloPad = 94, kSweepPad = 95,
};
enum Kit : int { kStandardKit = 0, kRoomKit = 8, kPowerKit = 16, kElectronicKit = 24, kJazzKit = 32, kBrushKit = 40 };
// General MIDI drum keys.
enum Drum : int {
  // WriteDrums has its own kSoftKick and kKick, 35 and 36, and lets lines on those keys play on
  // under a fill. Another key used as a kick would fall silent there.
  kSoftKick = 35, kKick = 36, kStick = 37, kSnare = 38, kClap = 39, kHat = 42, kPedalHat = 44, kOpenHat = 46, kRide = 51,
  kRideBell = 53, kTambourine = 54, kCowbell = 56, kHiConga = 62, kLowConga = 64, kCabasa = 69, kClaves = 75, kShaker = 82,
};
// clang-format on

constexpr std::uint8_t kWithCounter = kAllParts | kCounterPart;
constexpr std::uint8_t kNoMelody = kBassPart | kChordPart | kPadPart;

// A section: label, bars, progression, bars a chord, key change, variation, parts, drum level.
SectionPlan S(char label, int bars, int progression, int barsPerChord = 1, int transpose = 0, int variation = 0,
              std::uint8_t parts = kAllParts, int drums = 2) {
  // Filled by position: the order must follow SectionPlan's fields, and as most of them are int,
  // two swapped ones would still compile.
  return {label, bars, progression, barsPerChord, transpose, variation, parts, drums};
}

// Every value a composer tunes is here: key, tempo, chords, form, instruments and their mix, the
// groove, the bass figure and the comping, and the level each track is heard at (balanced with
// the music report tool). Tracks 0 to 6 are played in a game's level bands and last over two
// minutes each; 7 and 8 are heard both late in a game (after 6) and in the menu and store, 9
// only off the board.
std::array<TrackPlan, kTrackCount> MakePlans() {
  // Fields a track does not set keep TrackPlan's defaults, such as a program of -1, which leaves
  // that part out.
  std::array<TrackPlan, kTrackCount> t;

  // Levels 0-4: easy and bright, a swung pop strum.
  t[0].name = "Warm Up";
  t[0].tonic = 60, t[0].mode = Mode::Major, t[0].tempo = 96;
  // Degrees count from 0, so {0, 5, 3, 4} in C major is C, A minor, F, G. The third argument of S
  // picks the row.
  t[0].progressions = {{{0, 5, 3, 4}, {3, 0, 4, 5}, {5, 3, 1, 4}, {5, 2, 3, 4}, {1, 5, 4, 4}}};
  // 60 bars of four beats at 96 bpm last 150 seconds. Level tracks must reach
  // targets::kLevelTrackSeconds, 120, so a faster tempo or a shorter form has to be worked out the
  // same way.
  t[0].form = {S('I', 4, 0, 1, 0, 0, kNoMelody, 1), S('A', 8, 0), S('B', 8, 1, 1, 0, 0, kAllParts, 3),
               S('A', 8, 3, 1, 0, 1), S('C', 8, 2, 2, 0, 0, kWithCounter, 1), S('B', 8, 4, 1, 0, 1, kWithCounter, 3),
               S('D', 4, 0, 2, 0, 0, kPadPart | kMelodyPart, 1), S('A', 8, 0, 1, 2, 2, kWithCounter, 3),
               S('O', 4, 0, 2, 0, 0, kNoMelody, 1)};
  t[0].melody = {kRhodes, 104, 64, 50, 20}, t[0].counter = {kFlute, 78, 90, 60, 0};
  t[0].bass = {kFingerBass, 100, 64, 10}, t[0].chords = {kNylon, 88, 44, 50, 30}, t[0].pad = {kWarmPad, 58, 84, 70, 40};
  t[0].bassFigure = "R.....r.R...5.a.", t[0].comp = "X..x..x.X.x.x...";
  // The last number is the drum level a line needs: level 1 has kick, hat and stick, 2 adds the
  // snare on the stick's steps, and 3 the tambourine.
  t[0].groove = {{kKick, "X.....x.X.......", 1}, {kHat, "x.xox.xox.xox.xo", 1}, {kStick, "....x.......x...", 1},
                 {kSnare, "....X.......X...", 2}, {kTambourine, "..x...x...x...x.", 3}};
  t[0].fill = "............sstt", t[0].swing = 0.18f;
  t[0].melodyNotesPerBar = 3, t[0].gain = 1.59f, t[0].seed = 11;

  // Levels 5-9: a bossa lilt, rim clave and shaker.
  t[1].name = "First Rows";
  t[1].tonic = 55, t[1].mode = Mode::Major, t[1].tempo = 104;
  t[1].progressions = {{{0, 4, 5, 3}, {3, 4, 2, 5}, {1, 4, 0, 5}, {5, 2, 3, 1}, {1, 4, 5, 4}}};
  t[1].sevenths = true;
  // 56 bars, 224 beats, last 129 seconds. The limit of 120 seconds is 208 beats at this tempo, so
  // the form can lose four bars at most.
  t[1].form = {S('I', 4, 0, 2, 0, 0, kNoMelody, 1), S('A', 8, 0), S('A', 8, 3, 1, 0, 1), S('B', 8, 1, 1, 0, 0, kAllParts, 3),
               S('C', 8, 2, 2, 0, 0, kWithCounter, 1), S('A', 8, 0, 1, 2, 2, kWithCounter, 2),
               S('B', 8, 4, 1, 2, 1, kWithCounter, 3), S('O', 4, 0, 2, 0, 0, kNoMelody, 1)};
  t[1].melody = {kMarimba, 110, 70, 40, 0}, t[1].counter = {kClarinet, 74, 40, 50, 0};
  t[1].bass = {kAcousticBass, 104, 64, 10}, t[1].chords = {kNylon, 82, 40, 45, 30};
  // The comping strikes on the steps of the kStick line below, 0, 3, 6, 10 and 13, so a change to
  // one pulls them apart.
  t[1].bassFigure = "R..5....R..5...a", t[1].comp = "X..x..x...x..x..";
  t[1].groove = {{kSoftKick, "X..xX..xX..xX..x", 1}, {kStick, "x..x..x...x..x..", 1}, {kShaker, "oxxooxxooxxooxxo", 2},
                 {kLowConga, "......x.x.....x.", 3}, {kHiConga, "...x.......x....", 3}};
  t[1].fill = "............tmml";
  t[1].melodyNotesPerBar = 4, t[1].gain = 1.90f, t[1].seed = 23;

  // Levels 10-14: funk, ghost notes and a popping bass.
  t[2].name = "Bounce";
  // In Dorian the chord on degree 3 is major, here G, B and D over a tonic of D, where a minor key
  // would have a B flat.
  t[2].tonic = 62, t[2].mode = Mode::Dorian, t[2].tempo = 112;
  t[2].progressions = {{{0, 3, 0, 3}, {2, 6, 3, 4}, {1, 4, 2, 6}, {4, 3, 2, 3}, {2, 6, 1, 4}}};
  t[2].sevenths = true;
  t[2].form = {S('I', 4, 0, 1, 0, 0, kBassPart | kChordPart, 1), S('A', 8, 0), S('B', 8, 1, 1, 0, 0, kAllParts, 3),
               S('A', 8, 3, 1, 0, 1), S('D', 8, 0, 2, 0, 0, kBassPart, 1), S('C', 8, 2, 1, 0, 0, kWithCounter, 2),
               S('B', 8, 1, 1, 2, 1, kWithCounter, 3), S('A', 8, 0, 1, 0, 2, kWithCounter, 3),
               S('O', 4, 0, 1, 0, 0, kBassPart | kChordPart, 1)};
  t[2].melody = {kVibes, 106, 70, 45, 0}, t[2].counter = {kTrumpet, 70, 44, 40, 0};
  t[2].bass = {kSlapBass, 100, 64, 5}, t[2].chords = {kRhodes, 84, 48, 45, 50};
  // All the comping hits are on odd steps, so the swing below delays each of them by 0.22 * 0.25 =
  // 0.055 beats while the bass root stays on the beat.
  t[2].bassFigure = "R.rO..r.5.r.7.a.", t[2].comp = ".x...x.x.x...x..";
  t[2].groove = {{kKick, "X.....x...X..x..", 1}, {kSnare, "....X..o.o..X..o", 1}, {kHat, "xoxoxoxoxoxoxoxo", 1},
                 {kOpenHat, "..............x.", 2}, {kClap, "....x.......x...", 3}, {kCowbell, "x.....x.....x...", 3}};
  t[2].fill = "........s.ss.sss", t[2].swing = 0.22f;
  t[2].melodyNotesPerBar = 4, t[2].gain = 1.39f, t[2].seed = 37;

  // Levels 15-19: house, four on the floor and an off-beat bass.
  t[3].name = "Stream";
  t[3].tonic = 57, t[3].mode = Mode::Minor, t[3].tempo = 120;
  t[3].progressions = {{{0, 5, 2, 6}, {3, 0, 6, 4}, {5, 6, 0, 0}, {5, 6, 0, 4}, {5, 3, 6, 6}}};
  // D has no drums at all. The B before it, at level 3, still plays its fill, and the A after it,
  // at level 2, opens with a crash. The last A goes up three semitones, from A minor to C minor.
  t[3].form = {S('I', 8, 0, 2, 0, 0, kPadPart | kChordPart, 1), S('A', 8, 0), S('B', 8, 1, 1, 0, 0, kAllParts, 3),
               S('D', 8, 2, 2, 0, 0, kPadPart | kChordPart, 0), S('A', 8, 3, 1, 0, 1), S('C', 8, 2, 1, 0, 0, kWithCounter, 2),
               S('B', 8, 4, 1, 0, 2, kWithCounter, 3), S('A', 8, 0, 1, 3, 1, kWithCounter, 3),
               S('O', 4, 0, 2, 0, 0, kPadPart | kBassPart, 1)};
  t[3].melody = {kSquareLead, 90, 64, 45, 40}, t[3].counter = {kChoirPad, 70, 30, 70, 40};
  t[3].bass = {kSynthBass, 100, 64, 5}, t[3].chords = {kPolySynth, 80, 40, 55, 60}, t[3].pad = {kWarmPad, 56, 88, 70, 50};
  // The bass sounds on steps 2, 6, 10 and 14, between the kicks of 0, 4, 8 and 12. Eight arpeggio
  // hits a bar against a pattern of six notes shift its start from bar to bar, and it comes round
  // every three bars.
  t[3].bassFigure = "..r...r...r...O.", t[3].comp = "x.x.x.x.x.x.x.x.", t[3].arpeggio = true;
  t[3].drums.program = kElectronicKit;
  t[3].groove = {{kKick, "X...X...X...X...", 1}, {kOpenHat, "..x...x...x...x.", 1}, {kClap, "....X.......X...", 2},
                 {kShaker, "xoxxxoxxxoxxxoxx", 1}, {kRide, "x.x.x.x.x.x.x.x.", 3}};
  t[3].fill = "............ssss";
  t[3].melodyNotesPerBar = 5, t[3].gain = 1.12f, t[3].seed = 41;

  // Levels 20-24: half time, the snare on three, rolling hats and a held synth bass.
  t[4].name = "Pressure";
  t[4].tonic = 64, t[4].mode = Mode::Minor, t[4].tempo = 128;
  t[4].progressions = {{{0, 0, 5, 6}, {5, 2, 6, 4}, {3, 4, 0, 0}, {3, 5, 6, 0}, {3, 0, 4, 4}}};
  t[4].melodyLow = 64, t[4].melodyHigh = 81;
  t[4].form = {S('I', 8, 0, 1, 0, 0, kPadPart | kBassPart, 1), S('A', 8, 0), S('B', 8, 1, 1, 0, 0, kAllParts, 3),
               S('A', 8, 3, 1, 0, 1), S('D', 8, 2, 2, 0, 0, kPadPart | kMelodyPart, 1), S('C', 8, 2, 1, 0, 0, kWithCounter, 2),
               S('B', 8, 4, 1, 0, 2, kWithCounter, 3), S('A', 8, 0, 1, 2, 1, kWithCounter, 3),
               S('O', 4, 0, 1, 0, 0, kPadPart | kBassPart, 1)};
  t[4].melody = {kSawLead, 86, 64, 40, 30}, t[4].counter = {kSynthStrings, 70, 90, 60, 40};
  t[4].bass = {kSynthBass2, 100, 64, 5}, t[4].chords = {kSynthBrass, 76, 44, 40, 40}, t[4].pad = {kSweepPad, 62, 84, 60, 50};
  t[4].bassFigure = "R------.R--r..5-", t[4].comp = "X.....x...X.....";
  t[4].drums.program = kElectronicKit;
  t[4].groove = {{kKick, "X......xX.x.....", 1}, {kSnare, "........X.......", 1}, {kHat, "xxxxxxxxxxxxxxxx", 1},
                 {kClap, "........x.......", 1}, {kOpenHat, "......x.......x.", 3}};
  // Takes over at beat 2, so the groove's snare and clap on step 8 give way to the fill's first
  // hit. The eight hits rise from velocity 76 to 102.
  t[4].fill = "........ssssssss";
  t[4].melodyNotesPerBar = 6, t[4].gain = 1.40f, t[4].seed = 53;

  // Levels 25-29: a rock shuffle in triplets, brass and an overdriven lead.
  t[5].name = "Fast Hands";
  t[5].tonic = 59, t[5].mode = Mode::Minor, t[5].tempo = 136;
  t[5].progressions = {{{0, 6, 5, 6}, {3, 5, 6, 4}, {2, 6, 3, 4}, {3, 2, 5, 5}, {5, 3, 6, 4}}};
  t[5].melodyLow = 64, t[5].melodyHigh = 81;
  t[5].form = {S('I', 4, 0, 1, 0, 0, kBassPart | kChordPart, 2), S('A', 8, 0), S('A', 8, 3, 1, 0, 1),
               S('B', 8, 1, 1, 0, 0, kAllParts, 3), S('C', 8, 2, 2, 0, 0, kWithCounter, 1), S('D', 8, 0, 1, 0, 0, kBassPart, 2),
               S('B', 8, 1, 1, 2, 1, kWithCounter, 3), S('A', 8, 0, 1, 0, 2, kWithCounter, 3),
               S('B', 8, 1, 1, 2, 2, kWithCounter, 3), S('O', 4, 0, 1, 0, 0, kBassPart | kChordPart, 2)};
  t[5].melody = {kOverdrive, 94, 64, 35, 20}, t[5].counter = {kStrings, 70, 90, 60, 0};
  t[5].bass = {kPickBass, 106, 64, 5}, t[5].chords = {kBrass, 78, 40, 40, 0}, t[5].pad = {kStrings, 60, 88, 60, 0};
  // Every pattern of this track has 12 steps, three to a beat, so steps 3 and 9 are beats two and
  // four. StepBeat does not swing them.
  t[5].bassFigure = "R.rR.r5.53.a", t[5].comp = "X.....x..x..";
  t[5].drums.program = kPowerKit;
  t[5].groove = {{kKick, "X.....X.X...", 1}, {kSnare, "...X.....X..", 1}, {kRide, "X.xX.xX.xX.x", 1},
                 {kPedalHat, "...x.....x..", 2}, {kHat, "oooooooooooo", 2},
                 {kRideBell, "X.....X.....", 3}};
  t[5].fill = "......sstmml";
  t[5].melodyNotesPerBar = 6, t[5].gain = 1.22f, t[5].seed = 67;

  // Levels 30 and up: the fastest, a broken drum and bass beat under pulsing sixteenths.
  t[6].name = "Last Line";
  t[6].tonic = 60, t[6].mode = Mode::Minor, t[6].tempo = 148;
  t[6].progressions = {{{0, 5, 6, 4}, {3, 0, 5, 6}, {5, 3, 0, 6}, {3, 6, 2, 4}, {5, 6, 3, 4}}};
  t[6].melodyLow = 64, t[6].melodyHigh = 81;
  // 80 bars, 320 beats, last 130 seconds at this tempo. The last A and B stand three semitones up,
  // and the outro drops back to C minor.
  t[6].form = {S('I', 8, 0, 2, 0, 0, kPadPart | kBassPart, 1), S('A', 8, 0), S('A', 8, 3, 1, 0, 1),
               S('B', 8, 1, 1, 0, 0, kAllParts, 3), S('D', 8, 2, 2, 0, 0, kPadPart | kMelodyPart, 0),
               S('C', 8, 2, 1, 0, 0, kWithCounter, 2), S('B', 8, 4, 1, 0, 2, kWithCounter, 3),
               S('A', 8, 0, 1, 3, 1, kWithCounter, 3), S('B', 8, 1, 1, 3, 1, kWithCounter, 3),
               S('O', 8, 0, 2, 0, 0, kPadPart | kBassPart, 1)};
  t[6].melody = {kDistortion, 88, 64, 30, 20}, t[6].counter = {kSynthStrings, 70, 90, 60, 40};
  t[6].bass = {kSynthBass, 104, 64, 5}, t[6].chords = {kPolySynth, 76, 44, 40, 60}, t[6].pad = {kHaloPad, 62, 84, 60, 50};
  // A note on every step: 0.25 * 0.92 = 0.23 beats long, about 93 ms, with the last cut to 0.22 at
  // the barline.
  t[6].bassFigure = "RrOrRr5rRrOr7r5a", t[6].comp = "X..x..x...x..x..";
  t[6].drums.program = kPowerKit;
  t[6].groove = {{kKick, "X.........X.x...", 1}, {kSnare, "....X..x....X...", 1}, {kRide, "XxxxXxxxXxxxXxxx", 1},
                 {kTambourine, "..x...x...x...x.", 2}, {kOpenHat, ".......x.......x", 3}};
  t[6].fill = "........sstsmtll";
  // Eight notes a bar is MakeMotif's limit, so B's extra note is clamped away here, and the second
  // bar of a motif still has six.
  t[6].melodyNotesPerBar = 8, t[6].gain = 1.14f, t[6].seed = 79;

  // The menu, and after track 6 late in a game: a half-time beat at half of 148 bpm, swung
  // sixteenths and an electric piano, calm enough for the menu and still a beat in a game.
  t[7].name = "Menu Breeze";
  t[7].tonic = 65, t[7].mode = Mode::Major, t[7].tempo = 74;
  t[7].progressions = {{{0, 3, 5, 4}, {3, 4, 2, 5}, {1, 4, 0, 3}, {1, 4, 2, 5}, {5, 1, 3, 4}}};
  t[7].sevenths = true;
  t[7].melodyLow = 67, t[7].melodyHigh = 86;
  // No section reaches level 3, so crashes come only where a section of level 2 begins and on the
  // final bar.
  t[7].form = {S('I', 4, 0, 1, 0, 0, kNoMelody, 1), S('A', 8, 0), S('B', 8, 1), S('A', 8, 3, 1, 0, 1, kWithCounter, 2),
               S('C', 4, 2, 1, 0, 0, kAllParts, 1), S('B', 8, 4, 1, 0, 2, kWithCounter, 2), S('O', 4, 0, 2, 0, 0, kNoMelody, 1)};
  t[7].melody = {kEPiano2, 104, 64, 60, 30}, t[7].counter = {kVibes, 76, 90, 60, 0};
  t[7].bass = {kFingerBass, 98, 64, 15}, t[7].chords = {kCleanGuitar, 80, 44, 60, 50}, t[7].pad = {kWarmPad, 62, 84, 80, 40};
  t[7].bassFigure = "R.....r...5...a.", t[7].comp = "X------.....x---";
  // The shaker has only odd steps, so each of its hits is swung: 0.3 * 0.25 = 0.075 beats late,
  // about 61 ms.
  t[7].groove = {{kKick, "X......x..X.....", 1}, {kStick, "....X.......X...", 1}, {kHat, "x.xxx.x.x.xxx.x.", 1},
                 {kShaker, ".x.x.x.x.x.x.x.x", 2}};
  t[7].fill = "............s.ss";
  t[7].swing = 0.3f;
  t[7].melodyNotesPerBar = 4, t[7].gain = 2.02f, t[7].seed = 83;

  // The store, and late in a game: swing on the ride, brushes and a walking bass.
  t[8].name = "Shop Window";
  t[8].tonic = 58, t[8].mode = Mode::Major, t[8].tempo = 92;
  t[8].progressions = {{{0, 5, 1, 4}, {3, 2, 1, 4}, {2, 5, 1, 4}, {2, 5, 3, 4}, {3, 4, 2, 5}}};
  t[8].sevenths = true;
  t[8].form = {S('I', 4, 0, 1, 0, 0, kNoMelody, 1), S('A', 8, 0), S('A', 8, 3, 1, 0, 1), S('B', 8, 1, 1, 0, 0, kWithCounter, 2),
               S('C', 8, 2, 1, 0, 0, kAllParts, 1), S('A', 8, 0, 1, 1, 2, kWithCounter, 2), S('O', 4, 0, 1, 0, 0, kNoMelody, 1)};
  t[8].melody = {kVibes, 104, 74, 50, 0}, t[8].counter = {kAltoSax, 74, 40, 50, 0};
  t[8].bass = {kAcousticBass, 102, 64, 15}, t[8].chords = {kJazzGuitar, 82, 44, 45, 0};
  // One bass note a beat: root, third, fifth and a step into the next root.
  t[8].bassFigure = "R..3..5..a..", t[8].comp = "...x.....x.x";
  t[8].drums.program = kBrushKit;
  t[8].groove = {{kRide, "X..x.xX..x.x", 1}, {kPedalHat, "...X.....X..", 1}, {kSoftKick, "o.....o.....", 1},
                 {kSnare, "........o..o", 2}};
  // Starts off the beat: 4 * 7 / 12 puts it at beat 2.33, and the ride, pedal hat and snare lines
  // stop from there.
  t[8].fill = ".......s.sss";
  t[8].melodyNotesPerBar = 4, t[8].gain = 1.43f, t[8].seed = 97;

  // The menu and the store, the quietest: a 12/8 ballad on piano arpeggios and flute.
  t[9].name = "Evening Lights";
  t[9].tonic = 63, t[9].mode = Mode::Major, t[9].tempo = 76;
  t[9].progressions = {{{0, 2, 3, 4}, {5, 3, 1, 4}, {3, 4, 2, 5}, {5, 2, 3, 4}, {1, 4, 5, 4}}};
  t[9].melodyHigh = 86;
  t[9].form = {S('I', 4, 0, 1, 0, 0, kNoMelody, 1), S('A', 8, 0), S('B', 8, 1), S('A', 8, 3, 1, 0, 1, kWithCounter, 2),
               S('C', 4, 2, 1, 0, 0, kAllParts, 1), S('A', 8, 0, 1, 0, 2, kWithCounter, 2), S('O', 4, 0, 2, 0, 0, kNoMelody, 1)};
  t[9].melody = {kFlute, 100, 64, 60, 0}, t[9].counter = {kCelesta, 72, 90, 60, 0};
  t[9].bass = {kFretless, 94, 64, 15}, t[9].chords = {kPiano, 82, 48, 55, 0}, t[9].pad = {kSlowStrings, 66, 80, 70, 30};
  // Twelve hits are two rounds of the six-note arpeggio order, so the pattern begins each bar on
  // the chord's lowest note.
  t[9].bassFigure = "R.....5..r..", t[9].comp = "xxxxxxxxxxxx", t[9].arpeggio = true;
  t[9].groove = {{kSoftKick, "X.....x.....", 1}, {kStick, "......X.....", 1}, {kShaker, "xooxooxooxoo", 1}};
  t[9].fill = "";
  // Two is also the lower limit in MakeMotif, so C, which asks for one note less, gets two as
  // well.
  t[9].melodyNotesPerBar = 2, t[9].gain = 1.30f, t[9].seed = 101;
  return t;
}

// Built at the first call and not at program start, so it does not depend on the order in which
// other statics are made. C++ lets one thread build it while others wait.
const std::array<TrackPlan, kTrackCount>& Plans() {
  static const std::array<TrackPlan, kTrackCount> plans = MakePlans();
  return plans;
}

bool ValidIndex(int index) { return ENGINE_CHECK(index >= 0 && index < kTrackCount, "music track index out of range"); }

}  // namespace

const TrackPlan& Plan(int index) { return Plans()[static_cast<std::size_t>(ValidIndex(index) ? index : 0)]; }

// Composes all the tracks whichever one is asked for, so the first call costs the most. The scores
// are const because every caller gets the same objects.
std::shared_ptr<const engine::Score> TrackScore(int index) {
  static const std::array<std::shared_ptr<const engine::Score>, kTrackCount> scores = [] {
    std::array<std::shared_ptr<const engine::Score>, kTrackCount> s;
    for (int i = 0; i < kTrackCount; ++i)
      s[static_cast<std::size_t>(i)] = std::make_shared<const engine::Score>(Compose(Plans()[static_cast<std::size_t>(i)]));
    return s;
  }();
  return scores[static_cast<std::size_t>(ValidIndex(index) ? index : 0)];
}

// Calls TrackScore while its own array is being built; TrackScore must therefore not ask for a
// clip, or this static would be entered again before it is ready.
engine::AudioClipPtr TrackClip(int index) {
  static const std::array<engine::AudioClipPtr, kTrackCount> clips = [] {
    std::array<engine::AudioClipPtr, kTrackCount> c;
    for (int i = 0; i < kTrackCount; ++i)
      c[static_cast<std::size_t>(i)] =
          std::make_shared<const engine::AudioClip>(Plans()[static_cast<std::size_t>(i)].name, TrackScore(i));
    return c;
  }();
  return clips[static_cast<std::size_t>(ValidIndex(index) ? index : 0)];
}

}  // namespace music
