// Scores on each synthesizer backend of the build with the SoundFont the game uses; skipped where
// none is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/music_analysis.h"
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

std::string Name(const testing::TestParamInfo<SynthBackend>& info) { return std::string(BackendName(info.param)); }

// The font the game finds, or a skip.
std::optional<std::string> GameFont() {
  Settings::Unset("soundfont");
  return FindSoundFont();
}

class ScoreSynthTest : public testing::TestWithParam<SynthBackend> {
 protected:
  void SetUp() override {
    if (!BackendBuilt(GetParam())) GTEST_SKIP() << BackendName(GetParam()) << " is not in this build";
    font_ = GameFont();
    if (!font_) GTEST_SKIP() << "no General MIDI SoundFont installed";
    std::string error;
    synth = ScoreSynth::Load(GetParam(), *font_, &error, kRate);
    ASSERT_NE(synth, nullptr) << error;
  }
  std::optional<std::string> font_;
  std::unique_ptr<ScoreSynth> synth;
};
INSTANTIATE_TEST_SUITE_P(Backends, ScoreSynthTest, testing::Values(SynthBackend::FluidSynth, SynthBackend::TinySoundFont), Name);

TEST_P(ScoreSynthTest, LoudScoreStaysUnderTheCeilingAndEndsInSilence) {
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

TEST_P(ScoreSynthTest, AScoreCutOffMidwayLeavesNothingInTheNextStart) {
  // Held strings ring for seconds, and the reverb after them; a reset alone would let both sound
  // on into the next track.
  EXPECT_GT(pcm::PeakDb(RenderScore(*synth, Chords(1.0f), 0.5)), -30.0);
  auto empty = std::make_shared<Score>();
  empty->tempo = 120;
  empty->beats = 2;
  EXPECT_LT(pcm::PeakDb(RenderScore(*synth, empty)), -120.0);  // the reverb's tail emptied too
}

TEST_P(ScoreSynthTest, TwoSynthesizersRenderAScoreToTheSameSamples) {
  // What the music report and the soundtrack test measure is what a fresh start plays: the
  // reverb and chorus add nothing that changes from run to run.
  std::string error;
  auto other = ScoreSynth::Load(GetParam(), *font_, &error, kRate);
  ASSERT_NE(other, nullptr) << error;
  EXPECT_TRUE(RenderScore(*synth, Chords(1.0f, 4)) == RenderScore(*other, Chords(1.0f, 4)));
}

TEST_P(ScoreSynthTest, AMissingBrokenOrCutShortFontIsAnErrorNotACrash) {
  const std::string garbage = testing::TempDir() + "/garbage.sf2", cut = testing::TempDir() + "/cut.sf2";
  std::ofstream(garbage) << "RIFF....sfbkLIST but not a SoundFont";  // a header, then nothing
  {
    // The real font's opening, with its sample data and preset lists gone.
    std::ifstream in(*font_, std::ios::binary);
    std::vector<char> head(64 * 1024);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(cut, std::ios::binary).write(head.data(), in.gcount());
  }
  for (const std::string& path : {std::string("/nonexistent/font.sf2"), garbage, cut}) {
    std::string error;
    EXPECT_EQ(ScoreSynth::Load(GetParam(), path, &error), nullptr) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST(FindSoundFont, TheChosenFontOnlyIsTried) {
  Settings::Set("soundfont", "/nonexistent/font.sf2");
  std::string looked;
  EXPECT_FALSE(FindSoundFont(&looked).has_value());
  EXPECT_EQ(looked, "/nonexistent/font.sf2");
  Settings::Unset("soundfont");
}

// A tune on a piano, a bass and the kit, in A minor.
std::shared_ptr<const Score> Tune() {
  auto s = std::make_shared<Score>();
  s->tempo = 120;
  s->beats = 16;
  s->parts = {{0, 0, 100, 50, 40, 0}, {1, 33, 100, 64, 10, 0}, {9, 0, 90, 64, 30, 0}};
  const std::uint8_t melody[] = {69, 72, 76, 72, 69, 64, 69, 72};
  for (int b = 0; b < 16; ++b) {
    s->notes.push_back({static_cast<float>(b), 1.0f, 0, melody[b % 8], 100});
    s->notes.push_back({static_cast<float>(b), 0.9f, 1, static_cast<std::uint8_t>(b % 4 == 3 ? 40 : 45), 110});
    s->notes.push_back({static_cast<float>(b), 0.1f, 9, static_cast<std::uint8_t>(b % 2 ? 38 : 36), 100});
  }
  return s;
}

// TinySoundFont stands in for FluidSynth in the browser: the same score must come out the same
// length, as loud within a few dB, clean, and with the same notes in it.
TEST(TinySoundFont, PlaysAScoreAsFluidSynthDoes) {
  if (!BackendBuilt(SynthBackend::FluidSynth) || !BackendBuilt(SynthBackend::TinySoundFont))
    GTEST_SKIP() << "needs both backends";
  const auto font = GameFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont installed";
  std::string error;
  auto fluid = ScoreSynth::Load(SynthBackend::FluidSynth, *font, &error, kRate);
  auto tiny = ScoreSynth::Load(SynthBackend::TinySoundFont, *font, &error, kRate);
  ASSERT_TRUE(fluid && tiny) << error;
  const auto score = Tune();
  const std::vector<float> a = RenderScore(*fluid, score), b = RenderScore(*tiny, score);
  ASSERT_EQ(b.size(), static_cast<std::size_t>(ScoreFrames(*score, kRate)) * 2);
  ASSERT_EQ(a.size(), b.size());

  EXPECT_LT(pcm::PeakDb(b), -1.0);
  EXPECT_LT(pcm::LongestSilence(b, kRate), 0.3);  // sounds throughout, not just somewhere
  const double fluidLufs = pcm::Loudness(a, kRate), tinyLufs = pcm::Loudness(b, kRate);
  EXPECT_NEAR(tinyLufs, fluidLufs, 3.0);

  // The notes: A and E (the tune's root and fifth, in the melody and the bass) are the strongest
  // pitch classes on both, and the harmony as a whole is FluidSynth's.
  namespace ma = music_analysis;
  for (const std::vector<float>* pcm : {&a, &b}) {
    const ma::Chroma p = ma::Profile(ma::BeatChroma(*pcm, kRate, score->secondsPerBeat()));
    std::array<int, 12> order{};
    for (int i = 0; i < 12; ++i) order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&p](int x, int y) { return p[static_cast<std::size_t>(x)] > p[static_cast<std::size_t>(y)]; });
    std::sort(order.begin(), order.begin() + 2);
    EXPECT_EQ((std::array<int, 2>{order[0], order[1]}), (std::array<int, 2>{4, 9})) << (pcm == &a ? "fluidsynth" : "tinysoundfont");
  }
  EXPECT_GT(ma::Similarity(ma::Profile(ma::BeatChroma(a, kRate, score->secondsPerBeat())),
                           ma::Profile(ma::BeatChroma(b, kRate, score->secondsPerBeat()))),
            0.95);
}
// The stream as the audio thread drives it, one device buffer at a time.
class MusicStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    font_ = GameFont();
    if (!font_) GTEST_SKIP() << "no General MIDI SoundFont installed";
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
  std::optional<std::string> font_;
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
