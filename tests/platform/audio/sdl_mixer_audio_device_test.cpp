// The SDL_mixer backend on SDL's dummy driver, which consumes sound at real speed without
// hardware. Skipped where even that cannot open.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_tuning.h"
#include "platform/audio/create_audio_device.h"
#include "platform/audio/music_stream.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/score.h"
#include "platform/audio/sdl_mixer_audio_device.h"
#include "platform/audio/sound_font.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace engine {
namespace {

class SdlMixerDummyTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    device = SdlMixerAudioDevice::Open(&error);
    if (!device) GTEST_SKIP() << "cannot open the dummy sound device: " << error;
  }
  // Waits (a generous while, for loaded machines) until the source's channel is idle.
  bool WaitIdle(const AudioSource& s) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (device->channelBusy(s) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !device->channelBusy(s);
  }
  // Whether the driver eats sound at real speed here.
  bool ConsumesSound() {
    AudioSource probe(device.get());
    probe.SetClip(Beep(0.02f));
    probe.Play();
    return WaitIdle(probe);
  }
  static AudioClipPtr Beep(float seconds) {
    return synth::MakeTone("beep", {.wave = synth::Wave::Square, .frequency = 440.0f, .duration = seconds});
  }
  std::unique_ptr<SdlMixerAudioDevice> device;
};

TEST_F(SdlMixerDummyTest, PlaysPausesResumesAndStopsAChannel) {
  AudioSource s(device.get());
  s.SetClip(Beep(2.0f));
  s.SetVolume(0.3f);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(device->channelBusy(s));
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(device->channelBusy(s));  // a paused channel keeps its place
  s.SetPitch(1.5f);                     // while paused: picked up at the resume
  s.Resume();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(device->channelBusy(s));
  device->Advance(0.1);
  s.SetPitch(0.8f);  // mid-play: carries on from where the clock is
  s.SetLoop(true);
  EXPECT_TRUE(device->channelBusy(s));
  s.Stop();
  EXPECT_FALSE(device->channelBusy(s));
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SdlMixerDummyTest, TheRealChannelEndingStopsTheSource) {
  AudioSource s(device.get());
  s.SetClip(Beep(0.02f));  // 0.1 s with the release
  s.Play();
  if (!ConsumesSound()) GTEST_SKIP() << "the dummy driver does not consume sound here";
  EXPECT_TRUE(WaitIdle(s));
  device->Advance(0.001);  // the clock alone would still say 0.001 s in
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0);
}

TEST_F(SdlMixerDummyTest, RandomHitPitchesReuseAFewCopies) {
  AudioSource hit(device.get());
  hit.SetClip(Beep(0.05f));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pitch(0.97f, 1.03f);
  for (int i = 0; i < 300; ++i) {
    hit.SetPitch(pitch(rng));
    hit.Play();
  }
  // 0.97 .. 1.03 in steps of 0.005: at most 13 copies.
  EXPECT_LE(device->cachedChunkCount(), 13u);
  EXPECT_TRUE(hit.isPlaying());
}

TEST_F(SdlMixerDummyTest, PreparedClipIsPlayedFromTheCache) {
  AudioClipPtr track = Beep(0.5f);
  device->Prepare(*track);
  EXPECT_EQ(device->cachedChunkCount(), 1u);
  AudioSource s(device.get());
  s.SetClip(track);
  s.Play();
  EXPECT_EQ(device->cachedChunkCount(), 1u);
  EXPECT_TRUE(device->channelBusy(s));
}

TEST_F(SdlMixerDummyTest, CacheStaysBoundedWhileOldCopiesPlayOn) {
  AudioSource held(device.get());  // keeps its copy in use for the whole test
  held.SetClip(Beep(2.0f));
  held.SetLoop(true);
  held.Play();
  AudioSource s(device.get());
  std::vector<AudioClipPtr> clips;
  for (std::size_t i = 0; i < audio_tuning::kChunkCacheLimit * 2; ++i) {
    clips.push_back(Beep(0.01f));
    s.SetClip(clips.back());
    s.Play();
    device->Advance(0.001);
  }
  EXPECT_LE(device->cachedChunkCount(), audio_tuning::kChunkCacheLimit);
  EXPECT_TRUE(device->channelBusy(held));
  EXPECT_TRUE(device->channelBusy(s));
}

TEST_F(SdlMixerDummyTest, LoopPickedUpMidClipGoesOnWithTheWholeClip) {
  if (!ConsumesSound()) GTEST_SKIP() << "the dummy driver does not consume sound here";
  AudioSource s(device.get());
  s.SetClip(Beep(0.15f));  // 0.23 s with the release
  s.SetLoop(true);
  s.Play();
  device->Advance(0.2);
  s.SetPitch(1.1f);          // restarts 0.2 s into the clip: a short tail, then the loop again
  ASSERT_TRUE(WaitIdle(s));  // the tail ran out
  device->Advance(0.15);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(device->channelBusy(s));
}

TEST_F(SdlMixerDummyTest, ChannelsGrowWithTheSources) {
  const int wanted = audio_tuning::kInitialChannels + 5;
  std::vector<std::unique_ptr<AudioSource>> sources;
  AudioClipPtr clip = Beep(1.0f);
  for (int i = 0; i < wanted; ++i) {
    sources.push_back(std::make_unique<AudioSource>(device.get()));
    sources.back()->SetClip(clip);
    sources.back()->Play();
  }
  EXPECT_GE(device->allocatedChannels(), wanted);
  for (const auto& s : sources) EXPECT_TRUE(device->channelBusy(*s));
  EXPECT_EQ(device->cachedChunkCount(), 1u);
}

AudioClipPtr Tune(float seconds) {
  auto s = std::make_shared<Score>();
  s->tempo = 120;
  s->beats = seconds * 2;
  s->parts = {{0, 0, 110, 64, 0, 0}};
  for (int b = 0; b < static_cast<int>(s->beats); ++b)
    s->notes.push_back({static_cast<float>(b), 1.0f, 0, static_cast<std::uint8_t>(60 + b % 5), 110});
  return std::make_shared<const AudioClip>("tune", s);
}

// Waits (generously) for `done`.
template <class F>
bool WaitFor(F done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done();
}

TEST_F(SdlMixerDummyTest, AScoreIsRenderedOnTheMusicStreamAndItsEndStopsTheSource) {
  Settings::Unset("soundfont");
  const auto font = FindSoundFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont installed";
  device->LoadSoundFont(*font);
  if (!ConsumesSound()) GTEST_SKIP() << "the dummy driver does not consume sound here";
  ASSERT_TRUE(WaitFor([&] { return device->music().fontState() == MusicStream::FontState::Ready; }));
  const std::size_t copies = device->cachedChunkCount();
  AudioSource music(device.get());
  music.SetClip(Tune(0.5f));
  music.Play();
  EXPECT_EQ(device->cachedChunkCount(), copies);  // no copy of a score: it is rendered as it plays
  EXPECT_TRUE(WaitFor([&] { return device->music().firstSoundAt().time_since_epoch().count() != 0; }));
  ASSERT_TRUE(WaitFor([&] { return device->music().ended(); }));
  device->Advance(0.001);  // the clock alone would still say 0.001 s in
  EXPECT_FALSE(music.isPlaying());
}

TEST(CreateAudioDevice, WithoutASoundFontTheMusicIsSilentAndStillEnds) {
  Log::SetEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const char* font : {"/nonexistent/font.sf2", "/proc/self/stat"}) {  // missing; not a SoundFont
    SCOPED_TRACE(font);
    Log::Clear();
    Settings::Set("soundfont", font);
    auto device = CreateAudioDevice(true);
    if (std::string(device->name()) != "sdl_mixer") GTEST_SKIP() << "cannot open the dummy sound device";
    AudioDevice::SetCurrent(device.get());
    AudioSource music;
    music.SetClip(Tune(0.5f));
    music.Play();
    auto* sdl = static_cast<SdlMixerAudioDevice*>(device.get());
    WaitFor([&] { return sdl->music().fontState() != MusicStream::FontState::Loading; });
    device->Advance(0.3);
    EXPECT_TRUE(music.isPlaying());
    device->Advance(0.3);
    EXPECT_FALSE(music.isPlaying());  // by the clock: a playlist goes on without sound
    std::size_t lines = 0;
    for (const LogLine& l : Log::Lines()) lines += l.text.starts_with("Audio: ") && l.text.ends_with(", music is silent");
    EXPECT_EQ(lines, 1u);
    AudioDevice::SetCurrent(nullptr);
  }
  Settings::Unset("soundfont");
}

// The desktop game opens the device on a worker while it draws, then hands it the silent
// device's sources on its own thread: what was playing goes on on a real channel.
TEST(CreateAudioDevice, ADeviceOpenedOnAWorkerPlaysTheSourcesHandedToIt) {
  Log::SetEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  NullAudioDevice silent;
  AudioSource beep(&silent);
  beep.SetClip(synth::MakeTone("beep", {.wave = synth::Wave::Square, .frequency = 440.0f, .duration = 2.0f}));
  beep.Play();
  std::unique_ptr<AudioDevice> real = CreateAudioDeviceOnWorker().get();
  ASSERT_NE(real, nullptr);
  if (std::string(real->name()) != "sdl_mixer") GTEST_SKIP() << "cannot open the dummy sound device";
  silent.MoveSourcesTo(*real);
  EXPECT_EQ(beep.device(), real.get());
  EXPECT_TRUE(beep.isPlaying());
  EXPECT_TRUE(static_cast<SdlMixerAudioDevice*>(real.get())->channelBusy(beep));
  beep.Stop();
}

TEST(CreateAudioDevice, FallsBackToSilenceWithOneLine) {
  Log::SetEcho(false);
  Log::Clear();
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  auto device = CreateAudioDevice(true);
  ASSERT_NE(device, nullptr);
  EXPECT_STREQ(device->name(), "null");
  auto lines = Log::Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_EQ(lines[0].text.rfind("Audio: no sound device (", 0), 0u) << lines[0].text;
  EXPECT_TRUE(lines[0].text.ends_with("), running silent")) << lines[0].text;

  Log::Clear();
  EXPECT_STREQ(CreateAudioDevice(false)->name(), "null");
  EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace engine
