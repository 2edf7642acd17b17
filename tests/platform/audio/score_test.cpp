// Note data without a synthesizer: the events a score turns into, and a score clip's length.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/resample.h"
#include "platform/audio/score.h"

namespace engine {
namespace {

constexpr int kRate = 1000;

Score TwoBeats() {  // 120 bpm: a beat is 0.5 s, the score 1 s
  Score s;
  s.tempo = 120;
  s.beats = 2;
  return s;
}

TEST(Score, EventsAreInTimeOrderWithOffsBeforeOnsAndCutAtTheEnd) {
  Score s = TwoBeats();
  s.notes = {
      {1.0f, 1.0f, 0, 64, 90},                            // ends exactly at the end
      {0.0f, 1.0f, 0, 60, 100},                           // the same key again at beat 1: its off comes first
      {1.0f, 0.5f, 0, 60, 80},  {1.5f, 5.0f, 1, 40, 70},  // held past the end: cut there
      {2.0f, 1.0f, 0, 70, 90},                            // starts at the end: left out
      {0.5f, 1.0f, 16, 70, 90},                           // no such channel: left out
  };
  const std::vector<ScoreEvent> e = ScoreEvents(s, kRate);
  ASSERT_EQ(e.size(), 8u);
  for (std::size_t i = 1; i < e.size(); ++i) EXPECT_LE(e[i - 1].frame, e[i].frame);
  EXPECT_EQ(e[0].frame, 0);
  EXPECT_TRUE(e[0].on);
  EXPECT_EQ(e[1].frame, 500);  // beat 1
  EXPECT_FALSE(e[1].on);
  EXPECT_EQ(e[1].key, 60);
  for (std::size_t i = 2; i < 4; ++i) EXPECT_TRUE(e[i].on && e[i].frame == 500);
  for (const ScoreEvent& ev : e) EXPECT_LE(ev.frame, 1000);
  EXPECT_EQ(e.back().frame, 1000);
  EXPECT_EQ(ScoreFrames(s, kRate), 1000);
}

TEST(Score, AClipOfAScoreHasItsLengthAndPlaysOutOnTheNullDevice) {
  auto score = std::make_shared<const Score>(TwoBeats());
  AudioClip clip("tune", score);
  EXPECT_DOUBLE_EQ(clip.length(), 1.0);
  EXPECT_EQ(clip.score(), score);
  EXPECT_TRUE(clip.samples().empty());
  EXPECT_TRUE(ResampleToStereo(clip, 44100, 1.0).empty());  // nothing to copy: a synthesizer plays it

  NullAudioDevice device;
  AudioSource music(&device);
  music.SetClip(std::make_shared<const AudioClip>(clip));
  music.Play();
  device.Advance(0.6);
  EXPECT_TRUE(music.isPlaying());
  device.Advance(0.6);
  EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace engine
