#include "game/audio/music/composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace music {
namespace {

constexpr int kBeatsPerBar = 4;
// MIDI channels of the parts; 9 is the drum kit.
constexpr int kMelody = 0, kBass = 1, kChords = 2, kPad = 3, kDrums = 9;
// Registers, MIDI keys.
constexpr int kBassLow = 36, kChordLow = 52, kChordHigh = 72, kPadLow = 60, kPadHigh = 79;

// xorshift32: the same seed gives the same tune on every machine.
struct Rng {
  std::uint32_t s;
  std::uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int Range(int lo, int hiExclusive) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hiExclusive - lo)); }
  bool Chance(int percent) { return Range(0, 100) < percent; }
};

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

const std::array<int, 7>& Steps(Mode m) {
  static const std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11}, kMinor{0, 2, 3, 5, 7, 8, 10}, kDorian{0, 2, 3, 5, 7, 9, 10},
      kMixolydian{0, 2, 4, 5, 7, 9, 10};
  switch (m) {
    case Mode::Major: return kMajor;
    case Mode::Minor: return kMinor;
    case Mode::Dorian: return kDorian;
    case Mode::Mixolydian: return kMixolydian;
  }
  return kMajor;
}

enum class Section { Intro, A, B, Reprise, Outro };

struct Bar {
  Section section;
  int chord;        // scale degree of the chord's root
  int index;        // bar within its section
  int sectionBars;  // bars in its section
  bool last() const { return index == sectionBars - 1; }
};

std::vector<Bar> Form(const TrackPlan& p) {
  std::vector<Bar> bars;
  for (int i = 0; i < p.introBars; ++i)
    bars.push_back({Section::Intro, p.progressionA[static_cast<std::size_t>(i % 4)], i, p.introBars});
  for (Section s : {Section::A, Section::B, Section::Reprise}) {
    const auto& prog = s == Section::B ? p.progressionB : p.progressionA;
    for (int i = 0; i < p.sectionBars; ++i) bars.push_back({s, prog[static_cast<std::size_t>(i % 4)], i, p.sectionBars});
  }
  // The outro leans on the dominant and comes home to the tonic.
  for (int i = 0; i < p.outroBars; ++i) bars.push_back({Section::Outro, i == p.outroBars - 1 ? 0 : 4, i, p.outroBars});
  return bars;
}

class Writer {
 public:
  explicit Writer(engine::Score& s) : s_(s) {}
  void Note(int channel, float beat, float length, int key, int velocity) {
    if (key < 0 || key > 127 || length <= 0.0f) return;
    s_.notes.push_back({beat, length, static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(key),
                        static_cast<std::uint8_t>(std::clamp(velocity, 1, 127))});
  }

 private:
  engine::Score& s_;
};

std::vector<int> ChordDegrees(int chord, bool sevenths) {
  std::vector<int> d{chord, chord + 2, chord + 4};
  if (sevenths) d.push_back(chord + 6);
  return d;
}

// The chord's notes in [low, high], as close as possible to the previous voicing (smooth
// voice leading), or centred in the range when there is none.
std::vector<int> Voicing(const TrackPlan& p, int chord, const std::vector<int>& prev, int low, int high) {
  const std::vector<int> degrees = ChordDegrees(chord, p.sevenths);
  std::vector<int> best;
  int bestCost = std::numeric_limits<int>::max();
  const int n = static_cast<int>(degrees.size());
  for (int inversion = 0; inversion < n; ++inversion) {
    for (int octave = -3; octave <= 3; ++octave) {
      std::vector<int> keys;
      for (int i = 0; i < n; ++i) {
        int d = degrees[static_cast<std::size_t>((i + inversion) % n)] + (i + inversion >= n ? 7 : 0);
        keys.push_back(DegreeKey(p, d) + 12 * octave);
      }
      std::sort(keys.begin(), keys.end());
      if (keys.front() < low || keys.back() > high) continue;
      int cost = 0;
      if (prev.size() == keys.size()) {
        for (std::size_t i = 0; i < keys.size(); ++i) cost += std::abs(keys[i] - prev[i]);
      } else {
        cost = std::abs((keys.front() + keys.back()) / 2 - (low + high) / 2);
      }
      if (cost < bestCost) {
        bestCost = cost;
        best = keys;
      }
    }
  }
  return best;
}

int BassKey(const TrackPlan& p, int degree) {
  const int key = DegreeKey(p, degree);
  return kBassLow + ((key - kBassLow) % 12 + 12) % 12;
}

void WriteChords(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  std::vector<int> prev, prevPad;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    const float at = static_cast<float>(b) * kBeatsPerBar;
    const std::vector<int> v = Voicing(p, bar.chord, prev, kChordLow, kChordHigh);
    prev = v;
    const bool finalBar = b + 1 == bars.size();
    if (p.pad.program >= 0) {
      prevPad = Voicing(p, bar.chord, prevPad, kPadLow, kPadHigh);
      for (int k : prevPad) w.Note(kPad, at, finalBar ? 3.0f : 4.0f, k, 58);
    }
    if (finalBar) {  // the last chord rings, then a beat to breathe before the track starts over
      for (int k : v) w.Note(kChords, at, 3.0f, k, 76);
      continue;
    }
    switch (p.chordStyle) {
      case ChordStyle::Pad:
        for (int k : v) w.Note(kChords, at, 4.0f, k, 64);
        break;
      case ChordStyle::Arpeggio: {
        std::vector<int> up = v;
        up.push_back(v.front() + 12);
        static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 8; ++i) {
          const int k = up[static_cast<std::size_t>(kOrder[i] % static_cast<int>(up.size()))];
          w.Note(kChords, at + 0.5f * static_cast<float>(i), 1.0f, k, i % 2 == 0 ? 78 : 66);
        }
        break;
      }
      case ChordStyle::Stabs:
        for (float off : {0.0f, 1.5f, 2.5f, 3.5f})
          for (int k : v) w.Note(kChords, at + off, off == 0.0f ? 0.9f : 0.35f, k, off == 0.0f ? 84 : 74);
        break;
      case ChordStyle::Strum: {
        static constexpr float kOn[4] = {0.0f, 1.5f, 2.0f, 3.0f}, kLen[4] = {1.4f, 0.45f, 0.9f, 0.95f};
        static constexpr int kVel[4] = {82, 62, 72, 70};
        for (int s = 0; s < 4; ++s)
          for (std::size_t i = 0; i < v.size(); ++i)
            w.Note(kChords, at + kOn[s] + 0.02f * static_cast<float>(i), kLen[s], v[i], kVel[s]);
        break;
      }
    }
  }
}

void WriteBass(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    if (bar.section == Section::Intro && bar.index == 0) continue;  // the bass comes in on the second bar
    const float at = static_cast<float>(b) * kBeatsPerBar;
    const int root = BassKey(p, bar.chord);
    const int fifth = root + (DegreeKey(p, bar.chord + 4) - DegreeKey(p, bar.chord));
    const int third = root + (DegreeKey(p, bar.chord + 2) - DegreeKey(p, bar.chord));
    const bool finalBar = b + 1 == bars.size();
    if (finalBar || bar.section == Section::Outro || p.bassStyle == BassStyle::Held) {
      w.Note(kBass, at, finalBar ? 3.0f : 3.8f, root, 96);
      continue;
    }
    switch (p.bassStyle) {
      case BassStyle::Held: break;
      case BassStyle::RootFifth:
        w.Note(kBass, at, 1.8f, root, 98);
        w.Note(kBass, at + 2.0f, 1.4f, fifth, 88);
        w.Note(kBass, at + 3.5f, 0.45f, root + 12, 80);
        break;
      case BassStyle::Walking: {
        const int next = BassKey(p, bars[b + 1].chord);
        const int keys[4] = {root, third, fifth, next > root ? next - 1 : next + 1};
        for (int i = 0; i < 4; ++i) w.Note(kBass, at + static_cast<float>(i), 0.9f, keys[i], i == 0 ? 98 : 86);
        break;
      }
      case BassStyle::Eighths:
        for (int i = 0; i < 8; ++i) {
          const int k = i == 5 ? root + 12 : i == 6 ? fifth : root;
          w.Note(kBass, at + 0.5f * static_cast<float>(i), 0.42f, k, i % 2 == 0 ? 102 : 84);
        }
        break;
    }
  }
}

// ---- melody ----------------------------------------------------------------------------------

struct MotifNote {
  int slot;  // eighth of the two-bar phrase, 0..15
  int step;  // scale steps from the previous note
};

std::vector<MotifNote> MakeMotif(Rng& rng, int perBar) {
  perBar = std::clamp(perBar, 2, 8);
  std::vector<MotifNote> motif;
  for (int bar = 0; bar < 2; ++bar) {
    std::vector<int> slots{0};
    // Later notes land on beats more often than between them; the second bar ends early so
    // its last note can be held.
    const int lastSlot = bar == 1 ? 5 : 7;
    std::vector<int> pool;
    for (int s = 1; s <= lastSlot; ++s)
      for (int k = 0; k < (s % 2 == 0 ? 3 : 1); ++k) pool.push_back(s);
    while (static_cast<int>(slots.size()) < std::min(perBar, lastSlot + 1) && !pool.empty()) {
      const int pick = pool[static_cast<std::size_t>(rng.Range(0, static_cast<int>(pool.size())))];
      if (std::find(slots.begin(), slots.end(), pick) == slots.end()) slots.push_back(pick);
      std::erase(pool, pick);
    }
    std::sort(slots.begin(), slots.end());
    static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
    for (int s : slots) motif.push_back({bar * 8 + s, kSteps[rng.Range(0, 9)]});
  }
  return motif;
}

int NearestChordTone(const TrackPlan& p, int chord, int degree) {
  int best = degree, bestDist = 99;
  for (int d : ChordDegrees(chord, false)) {
    for (int oct = -3; oct <= 3; ++oct) {
      const int cand = d + 7 * oct;
      const int dist = std::abs(cand - degree);
      if (dist < bestDist) {
        bestDist = dist;
        best = cand;
      }
    }
  }
  (void)p;
  return best;
}

struct Range {
  int low, high;  // scale degrees
};

Range MelodyRange(const TrackPlan& p, int lift) {
  Range r{-14, 21};
  while (DegreeKey(p, r.low) < p.melodyLow) ++r.low;
  while (DegreeKey(p, r.high) > p.melodyHigh) --r.high;
  r.low = std::min(r.low + lift, r.high - 4);
  return r;
}

// Plays one section's eight bars (four two-bar phrases) from one motif: stated, answered from
// the next chord, varied, and closed on the tonic.
void WritePhrase(const TrackPlan& p, Writer& w, Rng& rng, const std::vector<MotifNote>& motif, const std::vector<Bar>& bars,
                 std::size_t first, int count, Range range, int velocity) {
  int degree = NearestChordTone(p, bars[first].chord, (range.low + range.high) / 2);
  for (int pair = 0; pair * 2 < count; ++pair) {
    const bool closing = (pair + 1) * 2 >= count;
    std::vector<MotifNote> notes = motif;
    if (pair == 2 && notes.size() > 3) notes.erase(notes.begin() + rng.Range(1, static_cast<int>(notes.size()) - 1));
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const int slot = notes[i].slot;
      const std::size_t barIdx = first + static_cast<std::size_t>(pair * 2 + slot / 8);
      if (barIdx >= first + static_cast<std::size_t>(count)) break;
      const int chord = bars[barIdx].chord;
      if (i == 0) {
        degree = NearestChordTone(p, chord, degree);
      } else {
        degree += notes[i].step;
        // Keep to the range by turning back rather than jumping an octave.
        if (degree > range.high) degree -= 2 * (degree - range.high);
        if (degree < range.low) degree += 2 * (range.low - degree);
      }
      if (slot % 4 == 0) degree = NearestChordTone(p, chord, degree);  // beats one and three
      const bool lastNote = i + 1 == notes.size();
      if (closing && lastNote) {  // home: the tonic nearest to where the tune is
        degree = 7 * static_cast<int>(std::lround(degree / 7.0));
        if (degree > range.high) degree -= 7;
        if (degree < range.low) degree += 7;
      }
      degree = std::clamp(degree, range.low, range.high);
      const float start = static_cast<float>(barIdx) * kBeatsPerBar + 0.5f * static_cast<float>(slot % 8);
      const int nextSlot = lastNote ? 16 : notes[i + 1].slot;
      const float length = std::min(0.5f * static_cast<float>(nextSlot - slot) * (lastNote ? 0.85f : 0.92f), 3.0f);
      const int accent = slot % 4 == 0 ? 10 : 0;
      w.Note(kMelody, start, length, DegreeKey(p, degree), velocity + accent + rng.Range(-5, 6));
    }
  }
}

void WriteMelody(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  Rng rng{p.seed * 2654435761u + 1u};
  const std::vector<MotifNote> motifA = MakeMotif(rng, p.melodyNotesPerBar);
  const std::vector<MotifNote> motifB = MakeMotif(rng, p.melodyNotesPerBar + 1);
  for (std::size_t b = 0; b < bars.size();) {
    const Bar& bar = bars[b];
    const std::size_t n = static_cast<std::size_t>(bar.sectionBars);
    if (bar.index == 0 && (bar.section == Section::A || bar.section == Section::Reprise))
      WritePhrase(p, w, rng, motifA, bars, b, static_cast<int>(n), MelodyRange(p, 0), 90);
    else if (bar.index == 0 && bar.section == Section::B)
      WritePhrase(p, w, rng, motifB, bars, b, static_cast<int>(n), MelodyRange(p, 2), 94);
    b += bar.index == 0 ? n : 1;
  }
}

// ---- drums -----------------------------------------------------------------------------------

// General MIDI drum keys.
constexpr int kKick = 36, kSoftKick = 35, kStick = 37, kSnare = 38, kClap = 39, kHat = 42, kOpenHat = 46, kCrash = 49, kRide = 51,
              kMaracas = 70;
constexpr int kToms[4] = {50, 48, 45, 43};

struct DrumLine {
  int key;
  const char* steps;  // sixteen sixteenths: '.' rest, 'o' soft, 'x' hit, 'X' accent
  bool core;          // also in the intro
};

struct GroovePattern {
  std::vector<DrumLine> lines;
  bool fills;    // a snare and tom run closes each section
  bool crashes;  // a crash opens each section
};

GroovePattern Pattern(Groove g) {
  switch (g) {
    case Groove::Shaker: return {{{kSoftKick, "x.......o.......", true}, {kMaracas, "o.x.o.x.o.x.o.x.", true}}, false, false};
    case Groove::Brushes:
      return {{{kSoftKick, "o.......o.......", true}, {kRide, "x..ox...x..ox...", true}, {kStick, "....x.......x...", false}},
              false,
              false};
    case Groove::Light:
      return {{{kKick, "X.......x.......", true}, {kHat, "o.o.o.o.o.o.o.o.", true}, {kStick, "............o...", false}},
              false,
              false};
    case Groove::Backbeat:
      return {{{kKick, "X......x.x......", true}, {kHat, "x.x.x.x.x.x.x.x.", true}, {kSnare, "....X.......X...", false}},
              true,
              false};
    case Groove::Clap:
      return {{{kKick, "X......x.x......", true},
               {kHat, "x.x.x.x.x.x.x...", true},
               {kSnare, "....X.......X...", false},
               {kClap, "............x...", false},
               {kOpenHat, "..............x.", false}},
              true,
              false};
    case Groove::Dance:
      return {{{kKick, "X...x...X...x...", true},
               {kOpenHat, "..x...x...x...x.", true},
               {kClap, "....x.......x...", false},
               {kSnare, "....o.......o...", false},
               {kMaracas, "oxoxoxoxoxoxoxox", false}},
              true,
              true};
    case Groove::Drive:
      return {{{kKick, "X..x..x.X..x....", true},
               {kHat, "xoxoxoxoxoxoxoxo", true},
               {kSnare, "....X.......X..o", false},
               {kOpenHat, "..............x.", false}},
              true,
              true};
    case Groove::Rock:
      return {
          {{kKick, "X.x...x.X.x..x..", true}, {kHat, "XoxoXoxoXoxoXoxo", true}, {kSnare, "....X.......X...", false}}, true, true};
    case Groove::Double:
      return {{{kKick, "X...X...X...X.x.", true},
               {kHat, "XoxoXoxoXoxoXoxo", true},
               {kSnare, "..X...X...X...X.", false},
               {kClap, "....x.......x...", false}},
              true,
              true};
  }
  return {};
}

int StepVelocity(char c) { return c == 'X' ? 112 : c == 'x' ? 88 : c == 'o' ? 58 : 0; }

void WriteDrums(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  const GroovePattern g = Pattern(p.groove);
  Rng rng{p.seed + 77u};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    const float at = static_cast<float>(b) * kBeatsPerBar;
    if (b + 1 == bars.size()) {  // the closing hit
      w.Note(kDrums, at, 0.25f, kKick, 110);
      if (g.crashes) w.Note(kDrums, at, 0.25f, kCrash, 100);
      continue;
    }
    const bool fill = g.fills && bar.last() && bar.section != Section::Outro;
    for (const DrumLine& line : g.lines) {
      if (bar.section == Section::Intro && !line.core) continue;
      for (int s = 0; s < 16; ++s) {
        if (fill && s >= 12 && line.key != kKick) continue;
        const int v = StepVelocity(line.steps[s]);
        if (v > 0) w.Note(kDrums, at + 0.25f * static_cast<float>(s), 0.25f, line.key, v + rng.Range(-4, 5));
      }
    }
    if (fill) {
      const bool toms = p.groove == Groove::Rock || p.groove == Groove::Double;
      for (int s = 12; s < 16; ++s)
        w.Note(kDrums, at + 0.25f * static_cast<float>(s), 0.25f, toms ? kToms[s - 12] : kSnare, 80 + 8 * (s - 12));
    }
    if (g.crashes && bar.index == 0 && bar.section != Section::Intro) w.Note(kDrums, at, 0.25f, kCrash, 96);
  }
}

void AddPart(engine::Score& s, int channel, const Voice& v) {
  if (v.program < 0) return;
  s.parts.push_back({channel, v.program, v.volume, v.pan, v.reverb, 0});
}

}  // namespace

int DegreeKey(const TrackPlan& p, int degree) {
  const int octave = FloorDiv(degree, 7);
  return p.tonic + 12 * octave + Steps(p.mode)[static_cast<std::size_t>(degree - 7 * octave)];
}

engine::Score Compose(const TrackPlan& plan) {
  engine::Score s;
  s.name = plan.name;
  s.tempo = plan.tempo;
  s.gain = plan.gain;
  const std::vector<Bar> bars = Form(plan);
  s.beats = static_cast<float>(bars.size() * kBeatsPerBar);
  {
    static const char* kNames[] = {"intro", "A", "B", "A'", "outro"};
    int firstA = -1;
    for (std::size_t b = 0; b < bars.size(); ++b) {
      if (bars[b].index != 0) continue;
      const int sec = static_cast<int>(bars[b].section);
      if (bars[b].section == Section::A) firstA = static_cast<int>(s.sections.size());
      s.sections.push_back({kNames[sec], static_cast<float>(b * kBeatsPerBar), static_cast<float>(bars[b].sectionBars * kBeatsPerBar),
                            bars[b].section == Section::Reprise ? firstA : -1});
    }
  }
  AddPart(s, kMelody, plan.melody);
  AddPart(s, kBass, plan.bass);
  AddPart(s, kChords, plan.chords);
  AddPart(s, kPad, plan.pad);
  s.parts.push_back({kDrums, std::max(plan.drums.program, 0), plan.drums.volume, plan.drums.pan, plan.drums.reverb, 0});
  Writer w(s);
  if (plan.melody.program >= 0) WriteMelody(plan, w, bars);
  if (plan.bass.program >= 0) WriteBass(plan, w, bars);
  if (plan.chords.program >= 0) WriteChords(plan, w, bars);
  WriteDrums(plan, w, bars);
  return s;
}

}  // namespace music
