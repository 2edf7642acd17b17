/*
 * Lays a plan's form out as one list of bars, then runs the part writers over that list one after
 * another, all appending timed notes to one score. The bars carry what the writers must agree on:
 * start beat, chord, key change and the beat where the chord gives way. Pitches stay scale
 * degrees, integers that may run past an octave, until Key or DegreeKey turns them into MIDI keys.
 * The melody and drum writers draw from generators of their own, seeded from the plan, so a change
 * in one leaves the other's choices alone. Notes end up in the score part by part, not in order of
 * time.
 */
#include "game/audio/music/composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace music {
namespace {

constexpr int kBeatsPerBar = 4;
// MIDI channels of the parts; 9 is the drum kit.
constexpr int kMelody = 0, kBass = 1, kChords = 2, kPad = 3, kCounter = 4, kDrums = 9;
// Registers, MIDI keys.
constexpr int kChordLow = 52, kChordHigh = 72, kPadLow = 60, kPadHigh = 79, kCounterLow = 64, kCounterHigh = 81;
// A note is cut this much before the chord under it changes, so nothing rings into the next one.
constexpr float kChordGap = 0.03f;

// xorshift32: the same seed gives the same tune on every machine.
struct Rng {
  // Must not start at zero: the shifts keep zero at zero, and Range would return lo for good. The
  // seeds below add a constant, so a plan seed of 0 still works.
  std::uint32_t s;
  std::uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int Range(int lo, int hiExclusive) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hiExclusive - lo)); }
};

// Rounds down where C++ rounds toward zero, for a positive b: FloorDiv(-1, 7) is -((1 + 6) / 7) =
// -1, so the degree just under the tonic belongs to the octave below.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod12(int k) { return ((k % 12) + 12) % 12; }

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

// The part writers take the chord from here and not from the plan's progression, because Form
// replaces the last one.
struct Bar {
  std::size_t section;  // index into the plan's form
  int index;            // bar within its section
  int chord;            // scale degree of the chord's root
  int transpose;        // semitones
  float start;          // beats from the top
  float chordEnd;       // beat at which this bar's chord gives way to another
};

std::vector<Bar> Form(const TrackPlan& p) {
  std::vector<Bar> bars;
  for (std::size_t s = 0; s < p.form.size(); ++s) {
    const SectionPlan& sec = p.form[s];
    const auto& prog = p.progressions[static_cast<std::size_t>(std::clamp(sec.progression, 0, static_cast<int>(p.progressions.size()) - 1))];
    for (int i = 0; i < sec.bars; ++i) {
      // Each progression has four chords: at two bars a chord, bars 0 to 7 take steps 0 0 1 1 2 2
      // 3 3. The max keeps a barsPerChord of 0 from dividing.
      const int step = (i / std::max(sec.barsPerChord, 1)) % 4;
      bars.push_back({s, i, prog[static_cast<std::size_t>(step)], sec.transpose, static_cast<float>(bars.size() * kBeatsPerBar), 0});
    }
  }
  // Must come before the loop below, which compares chords: otherwise the bar before could run its
  // own chord on into the changed one.
  if (!bars.empty()) bars.back().chord = 0;  // home at the very end
  // Going backwards lets a bar take over the end its successor has already found: three bars of
  // one chord from beats 0, 4 and 8 all end at 12, even across a section border. The test before
  // the decrement stops the unsigned index at 0.
  for (std::size_t b = bars.size(); b-- > 0;) {
    const float end = bars[b].start + kBeatsPerBar;
    const bool same = b + 1 < bars.size() && bars[b + 1].chord == bars[b].chord && bars[b + 1].transpose == bars[b].transpose;
    bars[b].chordEnd = same ? bars[b + 1].chordEnd : end;
  }
  return bars;
}

class Writer {
 public:
  explicit Writer(engine::Score& s) : s_(s) {}
  // Drops a key outside MIDI's range or a length that is not positive, so callers can subtract
  // gaps without testing the result. Velocity stays at 1 or more because a MIDI note-on of
  // velocity 0 means note off.
  void Note(int channel, float beat, float length, int key, int velocity) {
    if (key < 0 || key > 127 || length <= 0.0f) return;
    s_.notes.push_back({beat, length, static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(key),
                        static_cast<std::uint8_t>(std::clamp(velocity, 1, 127))});
  }

 private:
  engine::Score& s_;
};

int Key(const TrackPlan& p, const Bar& bar, int degree) { return DegreeKey(p, degree) + bar.transpose; }

// Stacks every other scale degree, so the mode decides the chord's quality: in C major, chord 1 is
// degrees 1, 3 and 5, D minor. Degrees above 6 carry into the next octave in DegreeKey.
std::vector<int> ChordDegrees(int chord, bool sevenths) {
  std::vector<int> d{chord, chord + 2, chord + 4};
  if (sevenths) d.push_back(chord + 6);
  return d;
}

// The chord's notes in [low, high], as close as possible to the previous voicing (smooth
// voice leading), or centred in the range when there is none.
std::vector<int> Voicing(const TrackPlan& p, const Bar& bar, const std::vector<int>& prev, int low, int high) {
  const std::vector<int> degrees = ChordDegrees(bar.chord, p.sevenths);
  std::vector<int> best;
  int bestCost = std::numeric_limits<int>::max();
  const int n = static_cast<int>(degrees.size());
  for (int inversion = 0; inversion < n; ++inversion) {
    for (int octave = -3; octave <= 3; ++octave) {
      std::vector<int> keys;
      for (int i = 0; i < n; ++i) {
        // Notes past the top of the chord wrap to its bottom and go up seven degrees: chord 0 in
        // its first inversion is 2, 4, 7, or E G C in C major.
        const int d = degrees[static_cast<std::size_t>((i + inversion) % n)] + (i + inversion >= n ? 7 : 0);
        keys.push_back(Key(p, bar, d) + 12 * octave);
      }
      std::sort(keys.begin(), keys.end());
      if (keys.front() < low || keys.back() > high) continue;
      int cost = 0;
      // The cost is the total movement of the voices, matched from the lowest up. An empty
      // previous voicing differs in size and so lands in the centring branch.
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

bool Plays(const TrackPlan& p, const Bar& bar, Part part) { return (p.form[bar.section].parts & part) != 0; }
bool FinalBar(const std::vector<Bar>& bars, std::size_t b) { return b + 1 == bars.size(); }

// Start of step `i` of an `n`-step bar, in beats from the bar, swung when it is an off sixteenth.
float StepBeat(const TrackPlan& p, int i, int n) {
  const float beat = static_cast<float>(kBeatsPerBar) * static_cast<float>(i) / static_cast<float>(n);
  // Step 3 of 16 lies at beat 0.75 and with a swing of 0.2 comes at 0.8. Bars of 12 steps stay as
  // written.
  return n == 16 && i % 2 == 1 ? beat + p.swing * 0.25f : beat;
}

// How long the note on step `i` lasts: up to the next step that is not a hold, in beats.
float StepLength(const char* steps, int i, int n) {
  // In "R--r" of a 16-step bar the root covers three steps, 0.75 beats; in "R..r" only its own,
  // 0.25, because a rest ends it too. Counted on the straight grid, without swing.
  int j = i + 1;
  while (j < n && steps[j] == '-') ++j;
  return static_cast<float>(kBeatsPerBar) * static_cast<float>(j - i) / static_cast<float>(n);
}

void WriteChords(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  std::vector<int> prev, prevPad;
  const int n = static_cast<int>(std::strlen(p.comp));
  int arp = 0;
  static constexpr int kArpOrder[6] = {0, 1, 2, 3, 2, 1};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    // Worked out even where the chords rest, so they come back led from the chord just before.
    const std::vector<int> v = Voicing(p, bar, prev, kChordLow, kChordHigh);
    prev = v;
    if (p.pad.program >= 0 && Plays(p, bar, kPadPart)) {
      prevPad = Voicing(p, bar, prevPad, kPadLow, kPadHigh);
      // Struck when its chord comes and again every two bars of a long one.
      const bool strike = b == 0 || bars[b - 1].chordEnd <= bar.start || bar.index % 2 == 0;
      // Follows the strikes: an even bar may hold for two bars, but a chord that arrives on an odd
      // bar gets one, since the next even bar strikes again and would overlap it.
      const float until = std::min(bar.chordEnd, bar.start + (bar.index % 2 == 0 ? 8.0f : 4.0f));
      if (strike)
        for (int k : prevPad) w.Note(kPad, bar.start, until - bar.start - kChordGap, k, 58);
    }
    if (p.chords.program < 0 || !Plays(p, bar, kChordPart)) continue;
    if (FinalBar(bars, b)) {  // the last chord rings, and the reverb after it
      for (int k : v) w.Note(kChords, bar.start, 3.0f, k, 76);
      continue;
    }
    std::vector<int> up = v;
    // The lowest note again an octave up, so an arpeggio of a three-note chord has four keys to
    // run over. This reads v.front(), so the chord range must stay wide enough for one inversion
    // to fit.
    up.push_back(v.front() + 12);
    for (int i = 0; i < n; ++i) {
      const char c = p.comp[i];
      if (c != 'X' && c != 'x') continue;
      const float at = bar.start + StepBeat(p, i, n);
      const float length = std::min(StepLength(p.comp, i, n) * 0.95f, bar.start + kBeatsPerBar - kChordGap - at);
      const int velocity = c == 'X' ? 84 : 70;
      if (p.arpeggio) {
        const int k = up[static_cast<std::size_t>(kArpOrder[arp++ % 6] % static_cast<int>(up.size()))];
        w.Note(kChords, at, length, k, velocity);
      } else {
        for (std::size_t j = 0; j < v.size(); ++j) w.Note(kChords, at + 0.012f * static_cast<float>(j), length, v[j], velocity);
      }
    }
  }
}

void WriteBass(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  const int n = static_cast<int>(std::strlen(p.bassFigure));
  // Folds the root into the octave from bassLow up: a root of 67 over a bassLow of 36 gives 36 +
  // 31 mod 12 = 43.
  auto root = [&](const Bar& bar) { return p.bassLow + Mod12(Key(p, bar, bar.chord) - p.bassLow); };
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    if (!Plays(p, bar, kBassPart)) continue;
    const int r = root(bar);
    if (FinalBar(bars, b)) {
      w.Note(kBass, bar.start, 3.0f, r, 96);
      continue;
    }
    auto above = [&](int degreeAbove) { return r + Mod12(Key(p, bar, bar.chord + degreeAbove) - Key(p, bar, bar.chord)); };
    // There is a next bar, because the final one took the continue above.
    const Bar& next = bars[b + 1];
    const int nextRoot = root(next);
    for (int i = 0; i < n; ++i) {
      int k = -1, velocity = 88;
      switch (p.bassFigure[i]) {
        case 'R': k = r, velocity = 102; break;
        case 'r': k = r; break;
        case 'O': k = r + 12, velocity = 84; break;
        case '3': k = above(2); break;
        case '5': k = above(4); break;
        case '7': k = above(6), velocity = 80; break;
        // One scale degree under the next root, less than an octave below it: before a C at 36 in
        // C major it is the B at 35, so it may go under bassLow.
        case 'a': k = nextRoot - Mod12(nextRoot - Key(p, next, next.chord - 1)), velocity = 80; break;
        default: break;
      }
      if (k < 0) continue;
      const float at = bar.start + StepBeat(p, i, n);
      const float length = std::min(StepLength(p.bassFigure, i, n) * 0.92f, bar.start + kBeatsPerBar - kChordGap - at);
      w.Note(kBass, at, length, k, velocity);
    }
  }
}

// ---- melody ----------------------------------------------------------------------------------

struct MotifNote {
  int slot;  // eighth of the two-bar phrase, 0..15
  int step;  // scale steps from the previous note
};
using Motif = std::vector<MotifNote>;

Motif MakeMotif(Rng& rng, int perBar) {
  perBar = std::clamp(perBar, 2, 8);
  Motif motif;
  for (int bar = 0; bar < 2; ++bar) {
    std::vector<int> slots{0};
    // Later notes land on beats more often than between them; the second bar ends early so
    // its last note can be held.
    const int lastSlot = bar == 1 ? 5 : 7;
    std::vector<int> pool;
    // In the first bar the pool is 2, 4 and 6 three times and 1, 3, 5 and 7 once, so the first
    // draw hits a beat 9 times in 13.
    for (int s = 1; s <= lastSlot; ++s)
      for (int k = 0; k < (s % 2 == 0 ? 3 : 1); ++k) pool.push_back(s);
    while (static_cast<int>(slots.size()) < std::min(perBar, lastSlot + 1) && !pool.empty()) {
      const int pick = pool[static_cast<std::size_t>(rng.Range(0, static_cast<int>(pool.size())))];
      if (std::find(slots.begin(), slots.end(), pick) == slots.end()) slots.push_back(pick);
      std::erase(pool, pick);
    }
    // WritePhrases takes each length from the next note's slot, so the notes must be in order.
    std::sort(slots.begin(), slots.end());
    static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
    // Range must end at the nine entries of kSteps, where a single step up or down is listed
    // twice. The first note's step goes unused, as a phrase begins on a chord tone.
    for (int s : slots) motif.push_back({bar * 8 + s, kSteps[rng.Range(0, 9)]});
  }
  return motif;
}

// A return of the tune: the contour turned upside down and some notes pushed an eighth early
// (anticipations), so the phrase is recognisable but not the same.
Motif Turned(const Motif& m, Rng& rng) {
  Motif out;
  for (std::size_t i = 0; i < m.size(); ++i) {
    MotifNote n{m[i].slot, -m[i].step};
    const int earlier = n.slot - 1;
    const bool free = out.empty() || out.back().slot < earlier;
    // Only notes on beats one and three can move, half the time and only into an empty slot. Slot
    // 8 becomes 7, back in the first bar and over that bar's chord.
    if (n.slot % 4 == 0 && n.slot > 0 && free && rng.Range(0, 2) == 0) n.slot = earlier;
    out.push_back(n);
  }
  return out;
}

// Looks at the triad alone, even in a track with sevenths. Degree 1 over chord 3, whose tones are
// 3, 5 and 7, gives 0: the 7 an octave down.
int NearestChordTone(int chord, int degree) {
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
  return best;
}

struct Range {
  int low, high;  // scale degrees
};

Range MelodyRange(const TrackPlan& p, int lift) {
  // Starts two octaves under the tonic and three above, then closes in: in C major from key 60, a
  // range of 67 to 84 ends as degrees 4 to 14. The section's transpose is not counted; Key adds it
  // later.
  Range r{-14, 21};
  while (DegreeKey(p, r.low) < p.melodyLow) ++r.low;
  while (DegreeKey(p, r.high) > p.melodyHigh) --r.high;
  // Only the floor rises with lift, and at least five degrees are left to move in.
  r.low = std::min(r.low + lift, r.high - 4);
  return r;
}

// Plays one section from its motifs, two bars a phrase: stated, answered, varied, and closed
// on the tonic. `answer` replaces the motif in the second and fourth phrases when given.
void WritePhrases(const TrackPlan& p, Writer& w, Rng& rng, const Motif& motif, const Motif* answer, const std::vector<Bar>& bars,
                  std::size_t first, int count, Range range, int velocity) {
  int degree = NearestChordTone(bars[first].chord, (range.low + range.high) / 2);
  for (int pair = 0; pair * 2 < count; ++pair) {
    const bool closing = (pair + 1) * 2 >= count;
    Motif notes = answer && pair % 2 == 1 ? *answer : motif;
    // The third phrase loses one inner note, not the first or the last: of four, the second or
    // third. The note before it then lasts longer.
    if (pair == 2 && notes.size() > 3) notes.erase(notes.begin() + rng.Range(1, static_cast<int>(notes.size()) - 1));
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const int slot = notes[i].slot;
      const std::size_t barIdx = first + static_cast<std::size_t>(pair * 2 + slot / 8);
      if (barIdx >= first + static_cast<std::size_t>(count)) break;
      const Bar& bar = bars[barIdx];
      if (i == 0) {
        degree = NearestChordTone(bar.chord, degree);
      } else {
        // A step that passes a bound is mirrored at it: with a top of 14, 16 becomes 12.
        degree += notes[i].step;
        // Keep to the range by turning back rather than jumping an octave.
        if (degree > range.high) degree -= 2 * (degree - range.high);
        if (degree < range.low) degree += 2 * (range.low - degree);
      }
      // Changes degree itself, so the following steps count from the chord tone.
      if (slot % 4 == 0) degree = NearestChordTone(bar.chord, degree);  // beats one and three
      const bool lastNote = i + 1 == notes.size();
      if (closing && lastNote) {  // home: the tonic nearest to where the tune is
        // Tonics are the multiples of 7: degree 10 goes to 7, 11 to 14.
        degree = 7 * static_cast<int>(std::lround(degree / 7.0));
        if (degree > range.high) degree -= 7;
        if (degree < range.low) degree += 7;
      }
      degree = std::clamp(degree, range.low, range.high);
      const float start = bar.start + 0.5f * static_cast<float>(slot % 8);
      // The last note runs to the end of the two bars, slot 16, within the limit of 3 beats: from
      // slot 12 it lasts 2 * 0.85 = 1.7 beats.
      const int nextSlot = lastNote ? 16 : notes[i + 1].slot;
      float length = std::min(0.5f * static_cast<float>(nextSlot - slot) * (lastNote ? 0.85f : 0.92f), 3.0f);
      length = std::min(length, bar.chordEnd - kChordGap - start);  // never into the next chord
      const int accent = slot % 4 == 0 ? 10 : 0;
      w.Note(kMelody, start, length, Key(p, bar, degree), velocity + accent + rng.Range(-5, 6));
    }
  }
}

void WriteMelody(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  // One generator serves the whole tune, motifs and note velocities alike, so a note more in one
  // section changes what is drawn after it.
  Rng rng{p.seed * 2654435761u + 1u};
  std::map<char, Motif> motifs;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    const SectionPlan& sec = p.form[bar.section];
    // Acts once a section, on its first bar. Intros and outros get no tune even when their parts
    // ask for one.
    if (bar.index != 0 || !(sec.parts & kMelodyPart) || sec.label == 'I' || sec.label == 'O') continue;
    auto [it, fresh] = motifs.try_emplace(sec.label);
    if (fresh) it->second = MakeMotif(rng, p.melodyNotesPerBar + (sec.label == 'B' ? 1 : 0) - (sec.label == 'C' ? 1 : 0));
    const int lift = sec.label == 'B' ? 2 : 0;
    const int count = std::min(sec.bars, static_cast<int>(bars.size() - b));
    if (sec.variation == 0) {
      WritePhrases(p, w, rng, it->second, nullptr, bars, b, count, MelodyRange(p, lift), 90);
    } else if (sec.variation == 1) {
      const Motif turned = Turned(it->second, rng);
      WritePhrases(p, w, rng, it->second, &turned, bars, b, count, MelodyRange(p, lift + 1), 92);
    } else {
      // A generator apart from rng, seeded by the label too, so a label's answer is the same at
      // each such return whatever was drawn before.
      Rng answerRng{p.seed * 7919u + static_cast<std::uint32_t>(sec.label) * 31u + 5u};
      const Motif answer = MakeMotif(answerRng, p.melodyNotesPerBar + 1);
      WritePhrases(p, w, rng, Turned(it->second, rng), &answer, bars, b, count, MelodyRange(p, lift + 2), 94);
    }
  }
}

// The counter-line: two chord tones a bar, held, moving by the nearest step above the chords.
void WriteCounter(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  int last = (kCounterLow + kCounterHigh) / 2;
  for (std::size_t b = 0; b + 1 < bars.size(); ++b) {
    const Bar& bar = bars[b];
    if (!Plays(p, bar, kCounterPart)) continue;
    for (int half = 0; half < 2; ++half) {
      const int degree = bar.chord + (half == 0 ? 2 : 4);
      int best = -1;
      for (int oct = -2; oct <= 3; ++oct) {
        const int k = Key(p, bar, degree) + 12 * oct;
        if (k < kCounterLow || k > kCounterHigh) continue;
        if (best < 0 || std::abs(k - last) < std::abs(best - last)) best = k;
      }
      if (best < 0) continue;
      // Kept through bars where the part rests, so it re-enters near its last note.
      last = best;
      const float at = bar.start + 2.0f * static_cast<float>(half);
      w.Note(kCounter, at, std::min(1.9f, bar.chordEnd - kChordGap - at), best, 72);
    }
  }
}

// ---- drums -----------------------------------------------------------------------------------

constexpr int kKick = 36, kSoftKick = 35, kSnare = 38, kCrash = 49;

int StepVelocity(char c) { return c == 'X' ? 112 : c == 'x' ? 88 : c == 'o' ? 58 : 0; }

int FillKey(char c) {
  switch (c) {
    case 's': return kSnare;
    case 't': return 50;
    case 'm': return 47;
    case 'l': return 43;
    case 'k': return kKick;
    default: return -1;
  }
}

void WriteDrums(const TrackPlan& p, Writer& w, const std::vector<Bar>& bars) {
  Rng rng{p.seed + 77u};
  const int fillSteps = static_cast<int>(std::strlen(p.fill));
  int fillFrom = fillSteps;
  for (int i = 0; i < fillSteps; ++i)
    if (p.fill[i] != '.') {
      fillFrom = i;
      break;
    }
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    const SectionPlan& sec = p.form[bar.section];
    // Comes before the drum-level test, so even an outro without drums gets its closing hit.
    if (FinalBar(bars, b)) {  // the closing hit
      w.Note(kDrums, bar.start, 0.25f, kKick, 110);
      w.Note(kDrums, bar.start, 0.25f, kCrash, 96);
      continue;
    }
    if (sec.drums <= 0) continue;
    const bool fill = fillSteps > 0 && sec.drums >= 2 && bar.index == sec.bars - 1 && bar.section + 1 < p.form.size();
    // Where the fill takes over: with its first hit on step 12 of 16, at beat 3.
    const float fillBeat = fill ? static_cast<float>(kBeatsPerBar) * static_cast<float>(fillFrom) / static_cast<float>(fillSteps)
                                : static_cast<float>(kBeatsPerBar);
    for (const DrumLine& line : p.groove) {
      if (line.level > sec.drums) continue;
      const int n = static_cast<int>(std::strlen(line.steps));
      const bool kick = line.key == kKick || line.key == kSoftKick;
      for (int s = 0; s < n; ++s) {
        const int v = StepVelocity(line.steps[s]);
        const float at = StepBeat(p, s, n);
        // The kicks go on under the fill; the other lines stop where it begins.
        if (v == 0 || (!kick && at >= fillBeat)) continue;
        w.Note(kDrums, bar.start + at, 0.25f, line.key, v + rng.Range(-5, 6));
      }
    }
    if (fill) {
      for (int s = fillFrom; s < fillSteps; ++s) {
        const int key = FillKey(p.fill[s]);
        // Grows louder towards the next section: four steps get 76, 83, 91 and 98.
        if (key >= 0)
          w.Note(kDrums, bar.start + StepBeat(p, s, fillSteps), 0.25f, key, 76 + 30 * (s - fillFrom) / std::max(fillSteps - fillFrom, 1));
      }
    }
    const bool sectionStart = bar.index == 0 && b > 0;
    if ((sectionStart && sec.drums >= 2) || (sec.drums >= 3 && bar.index % 4 == 0)) w.Note(kDrums, bar.start, 0.25f, kCrash, 92);
  }
}

void AddPart(engine::Score& s, int channel, const Voice& v) {
  // Must agree with the program checks in Compose and WriteChords, or notes would go to a channel
  // with no part.
  if (v.program < 0) return;
  s.parts.push_back({channel, v.program, v.volume, v.pan, v.reverb, v.chorus});
}

std::string SectionName(char label, int occurrence) {
  std::string base;
  switch (label) {
    case 'I': base = "intro"; break;
    case 'O': base = "outro"; break;
    case 'C': base = "bridge"; break;
    case 'D': base = "breakdown"; break;
    default: base = std::string(1, label);
  }
  return base + std::string(static_cast<std::size_t>(occurrence), '\'');
}

}  // namespace

int DegreeKey(const TrackPlan& p, int degree) {
  // Degree -1 in C major from 60: octave -1, step 6, so 60 - 12 + 11 = 59.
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
  float at = 0;
  std::map<char, int> first, seen;
  for (std::size_t i = 0; i < plan.form.size(); ++i) {
    const SectionPlan& sec = plan.form[i];
    const bool returns = sec.label != 'I' && sec.label != 'O' && first.contains(sec.label);
    s.sections.push_back({SectionName(sec.label, seen[sec.label]++), at, static_cast<float>(sec.bars * kBeatsPerBar),
                          returns ? first[sec.label] : -1});
    first.try_emplace(sec.label, static_cast<int>(i));
    at += static_cast<float>(sec.bars * kBeatsPerBar);
  }
  AddPart(s, kMelody, plan.melody);
  AddPart(s, kBass, plan.bass);
  AddPart(s, kChords, plan.chords);
  AddPart(s, kPad, plan.pad);
  AddPart(s, kCounter, plan.counter);
  // The drums are always there, as the closing hit needs them; a negative kit becomes 0.
  s.parts.push_back({kDrums, std::max(plan.drums.program, 0), plan.drums.volume, plan.drums.pan, plan.drums.reverb, 0});
  if (bars.empty()) return s;
  Writer w(s);
  if (plan.melody.program >= 0) WriteMelody(plan, w, bars);
  if (plan.counter.program >= 0) WriteCounter(plan, w, bars);
  if (plan.bass.program >= 0) WriteBass(plan, w, bars);
  WriteChords(plan, w, bars);
  WriteDrums(plan, w, bars);
  return s;
}

}  // namespace music
