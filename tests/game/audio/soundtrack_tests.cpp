// The soundtrack as note data and as heard, and the effect sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/audio/effects.h"
#include "game/audio/music/composer.h"
#include "game/audio/music/soundtrack_targets.h"
#include "game/audio/music/tracks.h"
#include "platform/audio/fft.h"
#include "platform/audio/music_analysis.h"
#include "platform/audio/score_measure.h"
#include "platform/audio/sound_font.h"
#include "platform/core/settings.h"

namespace {

namespace tg = music::targets;
// Checks every track twice, first as composed notes and then as rendered audio, and checks the
// effect clips sample by sample. The note tests read the shared score and plan of each track and
// compare tracks with each other, so changing one plan can fail a test about another. The render
// test is skipped where no SoundFont is found, which leaves the note tests as the only cover
// there. These constants are the channel numbers used to tell the parts of a score apart.
constexpr int kMelody = 0, kBass = 1, kChords = 2, kDrums = 9;

// Averages over the whole score, rests included, so a part that plays densely in one section and
// pauses elsewhere still gets a low figure.
double PerSecond(const engine::Score& s, int channel) {
  return static_cast<double>(
             std::count_if(s.notes.begin(), s.notes.end(), [&](const engine::ScoreNote& n) { return n.channel == channel; })) /
         s.seconds();
}

TEST(Soundtrack, TenTracksEachInItsOwnKeyTempoSoundAndForm) {
  std::set<std::tuple<int, int>> keys;
  std::set<float> tempos;
  std::set<std::tuple<int, int, int>> sounds;
  std::set<std::string> forms;
  for (int t = 0; t < music::kTrackCount; ++t) {
    SCOPED_TRACE(t);
    const engine::Score& s = *music::TrackScore(t);
    if (t < music::kLevelTracks) {
      EXPECT_GE(s.seconds(), tg::kLevelTrackSeconds);
    }
    EXPECT_NEAR(music::TrackClip(t)->length(), s.seconds(), 1e-4);  // what the playlist counts on
    for (int part : {kMelody, kBass, kChords, kDrums}) EXPECT_GT(PerSecond(s, part), 0.2) << "part " << part;
    for (const engine::ScoreNote& n : s.notes) ASSERT_LT(n.beat, s.beats);
    // Its sections cover it end to end, and at least one of them returns to an earlier one.
    ASSERT_FALSE(s.sections.empty());
    float at = 0;
    for (const engine::ScoreSection& sec : s.sections) {
      EXPECT_EQ(sec.beat, at) << sec.name;
      at += sec.beats;
    }
    EXPECT_EQ(at, s.beats);
    EXPECT_TRUE(std::any_of(s.sections.begin(), s.sections.end(), [](const engine::ScoreSection& x) { return x.repriseOf >= 0; }));
    std::string form;
    for (const engine::ScoreSection& sec : s.sections) form += sec.name + std::to_string(static_cast<int>(sec.beats)) + " ";
    forms.insert(form);
    const music::TrackPlan& p = music::Plan(t);
    keys.insert({p.tonic % 12, static_cast<int>(p.mode)});
    tempos.insert(p.tempo);
    sounds.insert({p.melody.program, p.chords.program, p.bass.program});
  }
  EXPECT_EQ(keys.size(), 10u);
  EXPECT_EQ(tempos.size(), 10u);
  EXPECT_EQ(sounds.size(), 10u);
  EXPECT_EQ(forms.size(), 10u);
}

// Drive: beats per second times drum hits per second, the pulse a player feels. The level
// tracks rise with the bands; 7 to 9 stay under track 0's tempo (7 and 8 are half-time and
// swung so they still carry a game after track 6).
TEST(Soundtrack, TheLevelTracksRiseInDriveAndTheMenuTracksAreSlower) {
  auto drive = [](int t) {
    const engine::Score& s = *music::TrackScore(t);
    return s.tempo / 60.0 * PerSecond(s, kDrums);
  };
  for (int t = 1; t < music::kLevelTracks; ++t) EXPECT_GT(drive(t), drive(t - 1)) << "track " << t;
  for (int t = music::kLevelTracks; t < music::kTrackCount; ++t)
    EXPECT_LT(music::Plan(t).tempo, music::Plan(0).tempo) << "track " << t;
}

// A note held over a bar line that is not in the chord struck there, a semitone from one of its
// notes, is the clash an arpeggio ringing on used to make on the downbeats.
TEST(Soundtrack, NoNoteRingsIntoTheNextChordASemitoneFromIt) {
  for (int t = 0; t < music::kTrackCount; ++t) {
    SCOPED_TRACE(t);
    const engine::Score& s = *music::TrackScore(t);
    for (float bar = 4; bar < s.beats; bar += 4) {
      std::vector<int> held, struck;
      for (const engine::ScoreNote& n : s.notes) {
        if (n.channel == kDrums) continue;
        if (n.beat < bar && n.beat + n.length > bar + 0.01f) held.push_back(n.key);
        if (std::abs(n.beat - bar) < 0.05f && n.channel != kMelody) struck.push_back(n.key);
      }
      std::set<int> classes;
      for (int k : struck) classes.insert(k % 12);
      for (int h : held) {
        if (classes.contains(h % 12)) continue;  // part of the new chord (a seventh, say)
        for (int k : struck) EXPECT_NE((h - k + 12) % 12 == 1 || (k - h + 12) % 12 == 1, true) << "key " << h << " at beat " << bar;
      }
    }
  }
}

TEST(Soundtrack, APlanAlwaysGivesTheSameNotes) {
  // Two separate runs on one plan must agree exactly, with no tolerance on the beats. Any state
  // carried from one run to the next would show here.
  const engine::Score a = music::Compose(music::Plan(4)), b = music::Compose(music::Plan(4));
  ASSERT_EQ(a.notes.size(), b.notes.size());
  for (std::size_t i = 0; i < a.notes.size(); ++i) {
    EXPECT_EQ(a.notes[i].beat, b.notes[i].beat);
    EXPECT_EQ(a.notes[i].key, b.notes[i].key);
  }
}

// ---- as heard --------------------------------------------------------------------------------

// Every track rendered once, whole, through the synthesizer, SoundFont and mix the player hears
// (a render takes seconds, and each test runs in its own process, so one test holds every check
// on them). Skipped where no SoundFont is installed.
TEST(SoundtrackAsHeard, EveryTrackMeetsTheLevelGapJoinGrooveAndRepriseTargets) {
  engine::Settings::Unset("soundfont");
  const auto font = engine::FindSoundFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont installed";
  std::vector<std::shared_ptr<const engine::Score>> scores;
  for (int t = 0; t < music::kTrackCount; ++t) scores.push_back(music::TrackScore(t));
  std::string error;
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u));
  const auto f = engine::RenderAndMeasure(*font, scores, threads, &error);
  ASSERT_EQ(f.size(), scores.size()) << error;

  double lo = 1e9, hi = -1e9;
  for (std::size_t t = 0; t < f.size(); ++t) {
    SCOPED_TRACE(f[t].name);
    EXPECT_LT(f[t].peakDb, tg::kPeakDb);
    EXPECT_LE(f[t].longestGap, tg::kLongestGapSeconds);  // the restart included
    EXPECT_LE(f[t].dcOffset, tg::kDcOffset);
    EXPECT_TRUE(f[t].join.clean()) << f[t].join.joinStep << " against " << f[t].join.nearbyStep;
    if (static_cast<int>(t) < music::kLevelTracks) {
      EXPECT_GE(f[t].seconds, tg::kLevelTrackSeconds);
    }
    lo = std::min(lo, f[t].lufs);
    hi = std::max(hi, f[t].lufs);
    // No return repeats its first statement note for note.
    EXPECT_FALSE(f[t].reprises.empty());
    for (const auto& r : f[t].reprises) EXPECT_LE(r.chroma, tg::kRepriseChroma) << r.name;
  }
  EXPECT_LE(hi - lo, tg::kLoudnessSpreadDb) << "from " << lo << " to " << hi << " LUFS";
  // No two tracks share a groove, at whatever tempo each plays it.
  for (std::size_t i = 0; i < f.size(); ++i)
    for (std::size_t j = i + 1; j < f.size(); ++j)
      EXPECT_LE(engine::music_analysis::Correlation(f[i].groove, f[j].groove), tg::kGrooveCorrelation)
          << f[i].name << " and " << f[j].name;
}

// ---- effects ---------------------------------------------------------------------------------

std::vector<engine::AudioClipPtr> AllEffectClips() {
  std::vector<engine::AudioClipPtr> clips;
  for (int i = 0; i < effects::kCount; ++i) clips.push_back(effects::Clip(i));
  for (int i = 0; i < effects::kHitTimbres; ++i) clips.push_back(effects::HitClip(i));
  return clips;
}

TEST(Effects, EveryEffectIsShortAndStartsAndEndsInSilence) {
  for (const engine::AudioClipPtr& clip : AllEffectClips()) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name());
    EXPECT_GE(clip->length(), 0.02);
    EXPECT_LE(clip->length(), 1.2);
    float peak = 0;
    for (std::size_t f = 0; f < clip->frames(); ++f) peak = std::max(peak, std::abs(clip->SampleAt(f, 0)));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.9f);
    EXPECT_LT(std::abs(clip->SampleAt(0, 0)), 0.01f);
    EXPECT_LT(std::abs(clip->SampleAt(clip->frames() - 1, 0)), 0.01f);
  }
  EXPECT_EQ(effects::Clip(effects::kHit), effects::HitClip(effects::kHitTick));  // the hit source's default
}

// The hit timbres differ in brightness, each from every other by a fifth of it at least (the
// spectral centroid), and a brick's life and shape choose between them.
TEST(Effects, HitTimbresSoundApartAndFollowTheBrick) {
  auto centroid = [](const engine::AudioClipPtr& clip) {
    std::vector<std::complex<double>> bins(4096);
    for (std::size_t i = 0; i < bins.size() && i < clip->frames(); ++i) bins[i] = clip->SampleAt(i, 0);
    engine::fft::Forward(bins);
    double sum = 0, moment = 0;
    for (std::size_t k = 1; k < bins.size() / 2; ++k) sum += std::norm(bins[k]), moment += std::norm(bins[k]) * static_cast<double>(k);
    return moment / sum;
  };
  std::vector<double> c;
  for (int i = 0; i < effects::kHitTimbres; ++i) c.push_back(centroid(effects::HitClip(i)));
  for (std::size_t i = 0; i < c.size(); ++i)
    for (std::size_t j = i + 1; j < c.size(); ++j) EXPECT_GT(std::abs(c[i] - c[j]), 0.2 * std::min(c[i], c[j])) << c[i] << " " << c[j];

  const struct {
    bool triangle;
    int life, timbre;
  } cases[] = {{false, 10, effects::kHitTick}, {true, 10, effects::kHitEdge}, {false, 1, effects::kHitCrack},
               {true, 2, effects::kHitCrack},  {false, 40, effects::kHitKnock}, {true, 25, effects::kHitKnock}};
  for (const auto& k : cases) EXPECT_EQ(effects::HitTimbreFor(k.triangle, k.life), k.timbre) << k.triangle << " " << k.life;
}

}  // namespace
