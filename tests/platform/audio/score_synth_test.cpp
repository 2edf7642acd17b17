// Scores on FluidSynth with the SoundFont the game uses; skipped where none is installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/music_stream.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/score_synth.h"
#include "platform/audio/sound_font.h"
#include "platform/core/settings.h"

namespace engine {
namespace {

constexpr int kRate = 22050;

std::shared_ptr<const Score> Chords(float gain, float beats = 8) {
  auto s = std::make_shared<Score>();
  s->tempo = 120;
  s->beats = beats;
  s->gain = gain;
  s->parts = {{0, 0, 120, 64, 40, 0}, {1, 48, 120, 64, 40, 0}};
  for (int b = 0; b < static_cast<int>(beats); ++b)
    for (int k : {48, 55, 60, 64, 67, 72})
      s->notes.push_back({static_cast<float>(b), static_cast<float>(beats) - static_cast<float>(b),
                          static_cast<std::uint8_t>(b % 2), static_cast<std::uint8_t>(k), 127});
  return s;
}

class ScoreSynthTest : public testing::Test {
 protected:
  void SetUp() override {
    Settings::Unset("soundfont");
    font_ = FindSoundFont();
    if (!font_) GTEST_SKIP() << "no General MIDI SoundFont installed";
    std::string error;
    synth = ScoreSynth::Load(*font_, &error, kRate);
    ASSERT_NE(synth, nullptr) << error;
  }
  std::optional<std::string> font_;
  std::unique_ptr<ScoreSynth> synth;
};

TEST_F(ScoreSynthTest, LoudScoreStaysUnderTheCeilingAndEndsInSilence) {
  const std::vector<float> pcm = RenderScore(*synth, Chords(20.0f));  // far too loud on purpose
  ASSERT_EQ(pcm.size(), static_cast<std::size_t>(4 * kRate) * 2);
  EXPECT_LT(pcm::PeakDb(pcm), -1.0);
  EXPECT_GT(pcm::PeakDb(pcm), -3.0);  // it is loud, just held under the ceiling
  EXPECT_LT(std::abs(pcm[0]), 0.01f);
  EXPECT_LT(std::abs(pcm[pcm.size() - 1]), 0.001f);  // faded out: the end joins any start
  EXPECT_TRUE(synth->finished());
  std::vector<float> after(512 * 2, 1.0f);
  synth->Render(after.data(), 512);
  EXPECT_EQ(pcm::PeakDb(after), pcm::ToDb(0.0));
}

TEST_F(ScoreSynthTest, AScoreCutOffMidwayLeavesNothingInTheNextStart) {
  // Held strings ring for seconds, and the reverb after them; a reset alone would let both sound
  // on into the next track.
  EXPECT_GT(pcm::PeakDb(RenderScore(*synth, Chords(1.0f), 0.5)), -30.0);
  auto empty = std::make_shared<Score>();
  empty->tempo = 120;
  empty->beats = 2;
  EXPECT_LT(pcm::PeakDb(RenderScore(*synth, empty)), -120.0);  // the reverb's tail emptied too
}

TEST_F(ScoreSynthTest, TwoSynthesizersRenderAScoreToTheSameSamples) {
  // What the music report and the soundtrack test measure is what a fresh start plays: the
  // reverb and chorus add nothing that changes from run to run.
  std::string error;
  auto other = ScoreSynth::Load(*font_, &error, kRate);
  ASSERT_NE(other, nullptr) << error;
  EXPECT_TRUE(RenderScore(*synth, Chords(1.0f, 4)) == RenderScore(*other, Chords(1.0f, 4)));
}

TEST(ScoreSynthLoad, AMissingOrBrokenFontIsAnErrorNotACrash) {
  std::string error;
  EXPECT_EQ(ScoreSynth::Load("/nonexistent/font.sf2", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.sf2"), std::string::npos) << error;

  Settings::Set("soundfont", "/nonexistent/font.sf2");
  std::string looked;
  EXPECT_FALSE(FindSoundFont(&looked).has_value());  // the chosen one only: nothing else is tried
  EXPECT_EQ(looked, "/nonexistent/font.sf2");
  Settings::Unset("soundfont");
}

// The stream as the audio thread drives it, one device buffer at a time.
class MusicStreamTest : public ScoreSynthTest {
 protected:
  void SetUp() override {
    ScoreSynthTest::SetUp();
    if (IsSkipped()) return;
    stream = std::make_unique<MusicStream>(kRate);
    stream->LoadSoundFont(*font_);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (stream->fontState() == MusicStream::FontState::Loading && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(stream->fontState(), MusicStream::FontState::Ready);
  }
  // Peak of the next `buffers` device buffers.
  float Next(int buffers = 1) {
    float peak = 0;
    for (int b = 0; b < buffers; ++b) {
      stream->Fill(buf.data(), kFrames);
      for (std::int16_t v : buf) peak = std::max(peak, std::abs(v) / 32767.0f);
    }
    return peak;
  }
  static constexpr int kFrames = 512;
  std::vector<std::int16_t> buf = std::vector<std::int16_t>(kFrames * 2);
  std::unique_ptr<MusicStream> stream;
};

TEST_F(MusicStreamTest, PlaysPausesWithoutMovingOnResumesAndEnds) {
  EXPECT_EQ(Next(), 0.0f);               // nothing asked for
  stream->Play(Chords(1.0f, 2), false);  // 1 s: about 43 buffers
  EXPECT_GT(Next(4), 0.01f);
  EXPECT_FALSE(stream->ended());
  stream->Pause();
  Next();                      // ramps out
  EXPECT_EQ(Next(200), 0.0f);  // held: far longer than the score, yet it has not ended
  EXPECT_FALSE(stream->ended());
  stream->Resume();
  EXPECT_GT(Next(4), 0.01f);
  Next(60);
  EXPECT_TRUE(stream->ended());
  EXPECT_EQ(Next(), 0.0f);
}

TEST_F(MusicStreamTest, VolumeZeroIsSilentButTheScoreRunsOnAndLoopsWhenAsked) {
  stream->SetVolume(0.0f);
  stream->Play(Chords(1.0f, 2), true);
  Next();  // the first buffer may still ramp
  EXPECT_EQ(Next(100), 0.0f);
  EXPECT_FALSE(stream->ended());  // looping: never ends
  stream->SetLoop(false);
  Next(50);
  EXPECT_TRUE(stream->ended());
  stream->SetVolume(1.0f);
  stream->Play(Chords(1.0f, 2), false);  // played again from its start
  EXPECT_GT(Next(4), 0.01f);
  stream->Stop();
  Next();
  EXPECT_EQ(Next(10), 0.0f);
}

TEST(MusicStreamNoFont, IsSilentAndReportsWhy) {
  MusicStream stream(kRate);
  stream.LoadSoundFont("/nonexistent/font.sf2");
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (stream.fontState() == MusicStream::FontState::Loading && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(stream.fontState(), MusicStream::FontState::Failed);
  EXPECT_NE(stream.fontError().find("/nonexistent/font.sf2"), std::string::npos);
  stream.Play(Chords(1.0f, 2), false);
  std::vector<std::int16_t> buf(1024, 7);
  stream.Fill(buf.data(), 512);
  for (std::int16_t v : buf) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace engine
