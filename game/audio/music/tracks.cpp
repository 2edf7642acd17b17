#include "game/audio/music/tracks.h"

#include <array>

#include "game/audio/music/composer.h"
#include "game/audio/sound_tuning.h"
#include "platform/core/check.h"

namespace music {
static_assert(kTrackCount == sound_tuning::kTracks && kLevelTracks == sound_tuning::kTracks - 3,
              "the playlist plays tracks 0 to 6 by level band, 7 to 9 after them and off the board");
namespace {

// General MIDI programs (0-based) and kits the plans use.
// clang-format off
enum Program : int {
  kPiano = 0, kRhodes = 4, kMusicBox = 10, kVibes = 11, kMarimba = 12,
  kNylon = 24, kSteel = 25, kJazzGuitar = 26, kOverdrive = 29, kDistortion = 30,
  kAcousticBass = 32, kFingerBass = 33, kPickBass = 34, kFretless = 35, kSynthBass = 38, kSynthBass2 = 39,
  kHarp = 46, kStrings = 48, kSlowStrings = 49, kSynthStrings = 50, kBrass = 61, kSynthBrass = 62,
  kFlute = 73, kSquareLead = 80, kSawLead = 81, kWarmPad = 89, kPolySynth = 90,
};
enum Kit : int { kStandardKit = 0, kPowerKit = 16, kElectronicKit = 24, kBrushKit = 40 };
// clang-format on

// Every value a composer tunes is here: key, tempo, chords, instruments and their mix, how busy
// each part is, and the level each track is heard at (balanced with the music report tool).
std::array<TrackPlan, kTrackCount> MakePlans() {
  std::array<TrackPlan, kTrackCount> t;

  t[0].name = "Warm Up";  // levels 0-4: easy, bright, moving
  t[0].tonic = 60, t[0].mode = Mode::Major, t[0].tempo = 96;
  t[0].progressionA = {0, 5, 3, 4}, t[0].progressionB = {3, 0, 4, 5};
  t[0].melody = {kRhodes, 108, 64, 50}, t[0].bass = {kFingerBass, 100, 64, 10};
  t[0].chords = {kNylon, 88, 44, 50}, t[0].pad = {kWarmPad, 62, 84, 70};
  t[0].chordStyle = ChordStyle::Strum, t[0].bassStyle = BassStyle::RootFifth, t[0].groove = Groove::Light;
  t[0].melodyNotesPerBar = 3, t[0].gain = 2.02f, t[0].seed = 11;

  t[1].name = "First Rows";  // levels 5-9
  t[1].tonic = 55, t[1].mode = Mode::Major, t[1].tempo = 104;
  t[1].progressionA = {0, 4, 5, 3}, t[1].progressionB = {5, 3, 0, 4};
  t[1].melody = {kMarimba, 112, 70, 40}, t[1].bass = {kAcousticBass, 104, 64, 10};
  t[1].chords = {kSteel, 84, 40, 45};
  t[1].chordStyle = ChordStyle::Strum, t[1].bassStyle = BassStyle::RootFifth, t[1].groove = Groove::Backbeat;
  t[1].melodyNotesPerBar = 4, t[1].gain = 2.6f, t[1].seed = 23;

  t[2].name = "Bounce";  // levels 10-14
  t[2].tonic = 62, t[2].mode = Mode::Dorian, t[2].tempo = 112;
  t[2].progressionA = {0, 3, 0, 3}, t[2].progressionB = {6, 3, 4, 0};
  t[2].sevenths = true;
  t[2].melody = {kVibes, 110, 70, 45}, t[2].bass = {kPickBass, 104, 64, 10};
  t[2].chords = {kRhodes, 86, 48, 45};
  t[2].chordStyle = ChordStyle::Stabs, t[2].bassStyle = BassStyle::Walking, t[2].groove = Groove::Clap;
  t[2].melodyNotesPerBar = 4, t[2].gain = 1.59f, t[2].seed = 37;

  t[3].name = "Stream";  // levels 15-19
  t[3].tonic = 57, t[3].mode = Mode::Minor, t[3].tempo = 120;
  t[3].progressionA = {0, 5, 2, 6}, t[3].progressionB = {3, 0, 6, 4};
  t[3].melody = {kSquareLead, 92, 64, 45}, t[3].bass = {kSynthBass, 100, 64, 5};
  t[3].chords = {kPolySynth, 80, 40, 55}, t[3].pad = {kWarmPad, 56, 88, 70};
  t[3].chordStyle = ChordStyle::Arpeggio, t[3].bassStyle = BassStyle::Eighths, t[3].groove = Groove::Dance;
  t[3].drums.program = kElectronicKit;
  t[3].melodyNotesPerBar = 5, t[3].gain = 1.56f, t[3].seed = 41;

  t[4].name = "Pressure";  // levels 20-24
  t[4].tonic = 64, t[4].mode = Mode::Minor, t[4].tempo = 128;
  t[4].progressionA = {0, 3, 5, 4}, t[4].progressionB = {5, 2, 6, 4};
  t[4].melodyLow = 64, t[4].melodyHigh = 81;
  t[4].melody = {kSawLead, 88, 64, 40}, t[4].bass = {kSynthBass2, 100, 64, 5};
  t[4].chords = {kSynthBrass, 78, 44, 40}, t[4].pad = {kSynthStrings, 64, 84, 60};
  t[4].chordStyle = ChordStyle::Stabs, t[4].bassStyle = BassStyle::Eighths, t[4].groove = Groove::Drive;
  t[4].drums.program = kElectronicKit;
  t[4].melodyNotesPerBar = 6, t[4].gain = 1.54f, t[4].seed = 53;

  t[5].name = "Fast Hands";  // levels 25-29
  t[5].tonic = 59, t[5].mode = Mode::Minor, t[5].tempo = 136;
  t[5].progressionA = {0, 6, 5, 6}, t[5].progressionB = {3, 5, 6, 4};
  t[5].melodyLow = 64, t[5].melodyHigh = 81;
  t[5].melody = {kOverdrive, 96, 64, 35}, t[5].bass = {kPickBass, 106, 64, 5};
  t[5].chords = {kBrass, 80, 40, 40}, t[5].pad = {kStrings, 64, 88, 60};
  t[5].chordStyle = ChordStyle::Stabs, t[5].bassStyle = BassStyle::Eighths, t[5].groove = Groove::Rock;
  t[5].drums.program = kPowerKit;
  t[5].melodyNotesPerBar = 6, t[5].gain = 1.58f, t[5].seed = 67;

  t[6].name = "Last Line";  // levels 30 and up
  t[6].tonic = 60, t[6].mode = Mode::Minor, t[6].tempo = 148;
  t[6].progressionA = {0, 5, 6, 4}, t[6].progressionB = {3, 0, 5, 6};
  t[6].melodyLow = 64, t[6].melodyHigh = 81;
  t[6].melody = {kDistortion, 90, 64, 30}, t[6].bass = {kSynthBass, 104, 64, 5};
  t[6].chords = {kPolySynth, 78, 44, 40}, t[6].pad = {kSynthStrings, 66, 84, 60};
  t[6].chordStyle = ChordStyle::Stabs, t[6].bassStyle = BassStyle::Eighths, t[6].groove = Groove::Double;
  t[6].drums.program = kPowerKit;
  t[6].melodyNotesPerBar = 8, t[6].gain = 1.26f, t[6].seed = 79;

  t[7].name = "Menu Breeze";  // the menu
  t[7].tonic = 65, t[7].mode = Mode::Major, t[7].tempo = 84;
  t[7].progressionA = {0, 3, 5, 4}, t[7].progressionB = {3, 4, 2, 5};
  t[7].melodyLow = 72, t[7].melodyHigh = 91;
  t[7].melody = {kMusicBox, 110, 64, 60}, t[7].bass = {kFretless, 96, 64, 20};
  t[7].chords = {kHarp, 86, 44, 60}, t[7].pad = {kWarmPad, 70, 84, 80};
  t[7].chordStyle = ChordStyle::Arpeggio, t[7].bassStyle = BassStyle::Held, t[7].groove = Groove::Shaker;
  t[7].melodyNotesPerBar = 3, t[7].gain = 2.2f, t[7].seed = 83;

  t[8].name = "Shop Window";  // the store
  t[8].tonic = 58, t[8].mode = Mode::Major, t[8].tempo = 92;
  t[8].progressionA = {0, 5, 1, 4}, t[8].progressionB = {3, 2, 1, 4};
  t[8].sevenths = true;
  t[8].melody = {kVibes, 108, 74, 50}, t[8].bass = {kAcousticBass, 102, 64, 15};
  t[8].chords = {kJazzGuitar, 84, 44, 45};
  t[8].chordStyle = ChordStyle::Strum, t[8].bassStyle = BassStyle::Walking, t[8].groove = Groove::Brushes;
  t[8].drums.program = kBrushKit;
  t[8].melodyNotesPerBar = 4, t[8].gain = 1.93f, t[8].seed = 97;

  t[9].name = "Evening Lights";  // the menu and the store, the quietest
  t[9].tonic = 63, t[9].mode = Mode::Major, t[9].tempo = 76;
  t[9].progressionA = {0, 2, 3, 4}, t[9].progressionB = {5, 3, 1, 4};
  t[9].melodyHigh = 86;
  t[9].melody = {kFlute, 104, 64, 60}, t[9].bass = {kFingerBass, 96, 64, 15};
  t[9].chords = {kPiano, 84, 48, 55}, t[9].pad = {kSlowStrings, 72, 80, 70};
  t[9].chordStyle = ChordStyle::Arpeggio, t[9].bassStyle = BassStyle::Held, t[9].groove = Groove::Shaker;
  t[9].melodyNotesPerBar = 2, t[9].gain = 2.85f, t[9].seed = 101;
  return t;
}

const std::array<TrackPlan, kTrackCount>& Plans() {
  static const std::array<TrackPlan, kTrackCount> plans = MakePlans();
  return plans;
}

bool ValidIndex(int index) { return ENGINE_CHECK(index >= 0 && index < kTrackCount, "music track index out of range"); }

}  // namespace

const TrackPlan& Plan(int index) { return Plans()[static_cast<std::size_t>(ValidIndex(index) ? index : 0)]; }

std::shared_ptr<const engine::Score> TrackScore(int index) {
  static const std::array<std::shared_ptr<const engine::Score>, kTrackCount> scores = [] {
    std::array<std::shared_ptr<const engine::Score>, kTrackCount> s;
    for (int i = 0; i < kTrackCount; ++i)
      s[static_cast<std::size_t>(i)] = std::make_shared<const engine::Score>(Compose(Plans()[static_cast<std::size_t>(i)]));
    return s;
  }();
  return scores[static_cast<std::size_t>(ValidIndex(index) ? index : 0)];
}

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
