// The soundtrack as note data and as heard, and the effect sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "game/audio/effects.h"
#include "game/audio/music/composer.h"
#include "game/audio/music/tracks.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/score_synth.h"
#include "platform/audio/sound_font.h"
#include "platform/core/settings.h"

namespace {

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

TEST(Soundtrack, TenTracksOfFortyToNinetySecondsEachInItsOwnKeyTempoAndSound) {
  std::set<std::tuple<int, int>> keys;
  std::set<float> tempos;
  std::set<std::tuple<int, int, int>> sounds;
  for (int t = 0; t < music::kTrackCount; ++t) {
    SCOPED_TRACE(t);
    const engine::Score& s = *music::TrackScore(t);
    EXPECT_GE(s.seconds(), 40.0);
    EXPECT_LE(s.seconds(), 90.0);
    EXPECT_NEAR(music::TrackClip(t)->length(), s.seconds(), 1e-4);  // what the playlist counts on
    // More than 0.2 notes a second means more than 8 notes in a 40 s track and more than 18 in a
    // 90 s one, so no part may drop out.
    for (int part : {kMelody, kBass, kChords, kDrums}) EXPECT_GT(PerSecond(s, part), 0.2) << "part " << part;
    for (const engine::ScoreNote& n : s.notes) ASSERT_LT(n.beat, s.beats);
    const music::TrackPlan& p = music::Plan(t);
    // The remainder folds octaves together: tonics 50 and 62 both become 2. The same tonic in
    // another mode still counts as a different key.
    keys.insert({p.tonic % 12, static_cast<int>(p.mode)});
    tempos.insert(p.tempo);
    sounds.insert({p.melody.program, p.chords.program, p.bass.program});
  }
  // A set drops duplicates, so ten entries mean that no two tracks share a value. The ten is
  // written out here, so a change to kTrackCount needs these three lines changed too.
  EXPECT_EQ(keys.size(), 10u);
  EXPECT_EQ(tempos.size(), 10u);
  EXPECT_EQ(sounds.size(), 10u);
}

TEST(Soundtrack, TheLevelTracksRiseInDriveAndTheMenuTracksAreLighter) {
  // Drive: beats per second times drum hits per second, the pulse a player feels.
  auto drive = [](int t) {
    const engine::Score& s = *music::TrackScore(t);
    // At 120 beats a minute and 4 drum hits a second this gives 2 * 4 = 8.
    return s.tempo / 60.0 * PerSecond(s, kDrums);
  };
  for (int t = 1; t <= 6; ++t) EXPECT_GT(drive(t), drive(t - 1)) << "track " << t;
  for (int t = 7; t <= 9; ++t) {
    EXPECT_LT(drive(t), drive(0)) << "track " << t;
    EXPECT_LT(music::Plan(t).tempo, music::Plan(0).tempo) << "track " << t;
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

TEST(Effects, EightShortEffectsStartAndEndInSilence) {
  for (int i = 0; i < effects::kCount; ++i) {
    SCOPED_TRACE(i);
    engine::AudioClipPtr clip = effects::Clip(i);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), 0.02);
    EXPECT_LE(clip->length(), 1.2);
    float peak = 0;
    for (std::size_t f = 0; f < clip->frames(); ++f) peak = std::max(peak, std::abs(clip->SampleAt(f, 0)));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.9f);
    // The ends must be near zero because a sudden jump from or to silence is heard as a click. The
    // peak check above keeps an all-zero clip from passing.
    EXPECT_LT(std::abs(clip->SampleAt(0, 0)), 0.01f);
    EXPECT_LT(std::abs(clip->SampleAt(clip->frames() - 1, 0)), 0.01f);
  }
  EXPECT_EQ(effects::Clip(effects::kHit)->name(), "sfx_hit");
}

// Every track through the synthesizer and SoundFont the game plays it on: its first 20 s peak
// below -1 dBFS with no gap over 0.5 s, the ten are within 3 dB of each other in loudness, and
// each one's end joins its start without a click.
TEST(SoundtrackRender, EveryTrackMeetsTheLevelGapLoudnessAndJoinTargets) {
  engine::Settings::Unset("soundfont");
  const auto font = engine::FindSoundFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont installed";
  std::string error;
  auto synth = engine::ScoreSynth::Load(*font, &error);
  ASSERT_NE(synth, nullptr) << error;
  const int rate = synth->sampleRate();
  std::vector<double> loudness;
  for (int t = 0; t < music::kTrackCount; ++t) {
    SCOPED_TRACE(t);
    const std::vector<float> whole = engine::RenderScore(*synth, music::TrackScore(t));
    // The samples are interleaved stereo, hence the factor 2: at 44100 Hz, 20 s is 1,764,000
    // floats. The minimum keeps the span inside a shorter render.
    const std::span<const float> first(whole.data(),
                                       std::min<std::size_t>(whole.size(), static_cast<std::size_t>(20 * rate) * 2));
    EXPECT_LT(engine::pcm::PeakDb(first), -1.0);
    EXPECT_LE(engine::pcm::LongestSilence(first, rate), 0.5);
    loudness.push_back(engine::pcm::Loudness(first, rate));
    // The last second of the render, which therefore has to be at least one second long.
    const std::span<const float> tail(whole.data() + whole.size() - static_cast<std::size_t>(rate) * 2,
                                      static_cast<std::size_t>(rate) * 2);
    // The tail goes first because a looping track runs from its end into its start. The last
    // argument is 20 ms in frames, 882 at 44100 Hz.
    EXPECT_TRUE(engine::pcm::MeasureSeam(tail, first, rate / 50).clean());
  }
  // The spread can only be judged once every track is measured: -17 to -14.5 is 2.5 and passes.
  const auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LE(*hi - *lo, 3.0) << "from " << *lo << " to " << *hi << " LUFS";
}

}  // namespace
