/*
 * Drives audio sources through playing, pausing, stopping and changes of settings, with no sound
 * hardware. Time moves only when a test calls Advance on a device, so every position in a clip can
 * be worked out exactly. The fixture makes its device the current one before it creates the
 * source, which attaches itself on construction. The later tests build their own devices to check
 * what happens when a device comes late, goes first, is swapped, or hands its sources over. A
 * recording device there writes down the calls a backend receives, so their order can be compared
 * as one string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_tuning.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// One second of silence at 1000 frames per second: the length is exact.
AudioClipPtr OneSecondClip(const char* name = "one") {
  return std::make_shared<const AudioClip>(name, 1000, 1, std::vector<std::int16_t>(1000, 0));
}

class AudioSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // Must come before the source is made, since a new source attaches to whatever device is
    // current.
    AudioDevice::SetCurrent(&device);
    source = std::make_unique<AudioSource>();
    source->SetClip(OneSecondClip());
  }
  void TearDown() override {
    // The source goes while its device is still alive and current, and the global binding is
    // cleared after it so that no later test finds this device.
    source.reset();
    AudioDevice::SetCurrent(nullptr);
  }
  // Declared before the source, so it is also destroyed after it.
  NullAudioDevice device;
  std::unique_ptr<AudioSource> source;
};

// Step is not a call on the source: it moves the device's clock by 0.25 s.
enum class Op { Play, Pause, UnPause, Resume, Stop, Step };

// One row: the calls to make from a stopped source, then the state and clip time expected after
// the last of them.
struct StateCase {
  const char* name;
  std::vector<Op> ops;
  bool playing;
  bool paused;
  double time;
};

TEST_F(AudioSourceTest, PlayPauseResumeStopStateMachine) {
  const std::vector<StateCase> cases = {
      {"play runs the clock", {Op::Play, Op::Step}, true, false, 0.25},
      {"pause holds the time", {Op::Play, Op::Step, Op::Pause, Op::Step}, false, true, 0.25},
      {"unpause continues", {Op::Play, Op::Step, Op::Pause, Op::Step, Op::UnPause, Op::Step}, true, false, 0.5},
      {"resume is unpause", {Op::Play, Op::Step, Op::Pause, Op::Resume, Op::Step}, true, false, 0.5},
      {"pause twice, one unpause", {Op::Play, Op::Pause, Op::Pause, Op::UnPause, Op::Step}, true, false, 0.25},
      {"stop rewinds", {Op::Play, Op::Step, Op::Stop, Op::Step}, false, false, 0.0},
      {"stop while paused", {Op::Play, Op::Step, Op::Pause, Op::Stop}, false, false, 0.0},
      {"unpause does not start a stopped source", {Op::UnPause, Op::Step}, false, false, 0.0},
      {"unpause after stop stays stopped", {Op::Play, Op::Pause, Op::Stop, Op::UnPause}, false, false, 0.0},
      {"pause does nothing when stopped", {Op::Pause, Op::Step}, false, false, 0.0},
      {"play restarts from the start", {Op::Play, Op::Step, Op::Step, Op::Play}, true, false, 0.0},
      {"play while paused restarts", {Op::Play, Op::Step, Op::Step, Op::Pause, Op::Play, Op::Step}, true, false, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one source, so each starts by stopping it, which also puts the time back to
    // 0.
    source->Stop();
    for (Op op : c.ops) {
      switch (op) {
        case Op::Play: source->Play(); break;
        case Op::Pause: source->Pause(); break;
        case Op::UnPause: source->UnPause(); break;
        case Op::Resume: source->Resume(); break;
        case Op::Stop: source->Stop(); break;
        case Op::Step: device.Advance(0.25); break;
      }
    }
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_EQ(source->isPaused(), c.paused);
    // Exact comparison works because multiples of 0.25 have no rounding error in binary.
    EXPECT_DOUBLE_EQ(source->time(), c.time);
  }
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeTimesPitch) {
  // 0.1 s at pitch 2 moves the clip 0.2 s, then 0.2 s at pitch 0.5 adds 0.1 s, which gives 0.3.
  source->SetPitch(2.0f);
  source->Play();
  device.Advance(0.1);
  EXPECT_NEAR(source->time(), 0.2, 1e-9);
  source->SetPitch(0.5f);  // takes effect mid-play
  device.Advance(0.2);
  EXPECT_NEAR(source->time(), 0.3, 1e-9);
  device.Advance(0.0);
  // A zero or negative step must neither rewind the clip nor stop it.
  device.Advance(-1.0);
  EXPECT_NEAR(source->time(), 0.3, 1e-9);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, NonLoopingSourceStopsAtClipEndLoopingWraps) {
  source->Play();
  device.Advance(0.6);
  EXPECT_TRUE(source->isPlaying());
  // 1.2 s in total passes the end of the 1 s clip. The source then counts as stopped, not paused,
  // and its time is 0 rather than the clip's length.
  device.Advance(0.6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  EXPECT_EQ(source->time(), 0.0);
  device.Advance(0.6);
  EXPECT_FALSE(source->isPlaying());

  source->SetPitch(2.0f);  // a 1 s clip lasts 0.5 s of real time
  source->Play();
  // At pitch 2 this reaches 0.98 s of the clip, and the next 0.02 s takes it to 1.02, past the
  // end.
  device.Advance(0.49);
  EXPECT_TRUE(source->isPlaying());
  device.Advance(0.02);
  EXPECT_FALSE(source->isPlaying());

  source->SetPitch(1.0f);
  source->SetLoop(true);
  source->Play();
  device.Advance(1.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-9);
  // 0.25 + 3.5 = 3.75, so one large step has to wrap several times and keep the remainder, 0.75.
  device.Advance(3.5);
  EXPECT_NEAR(source->time(), 0.75, 1e-9);
}

TEST_F(AudioSourceTest, MuteAndVolumeAreKeptAndMutedSourcePlaysOn) {
  source->SetMute(true);
  source->SetVolume(0.4f);
  source->Play();
  device.Advance(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 1e-9);
  source->Stop();
  // Mute and volume belong to the source, not the clip, so they survive the change.
  source->SetClip(OneSecondClip("other"));
  source->Play();
  EXPECT_TRUE(source->mute());
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);

  // Values outside 0 to 1 are clamped to the nearer end. NaN, which has no nearer end, becomes 0
  // and so silent.
  const struct {
    float in, kept;
  } volumes[] = {{-0.3f, 0.0f}, {0.0f, 0.0f}, {0.7f, 0.7f},
                 {1.0f, 1.0f},  {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (auto v : volumes) {
    source->SetVolume(v.in);
    EXPECT_FLOAT_EQ(source->volume(), v.kept) << "volume " << v.in;
  }
}

TEST_F(AudioSourceTest, ChangingTheClipStopsButTheSameClipDoesNot) {
  AudioClipPtr first = source->clip();
  source->Play();
  device.Advance(0.2);
  // Setting the very same clip object again is no change, so playback goes on. The clip below is a
  // new object and stops it.
  source->SetClip(first);
  EXPECT_TRUE(source->isPlaying());
  source->SetClip(OneSecondClip("next"));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);

  source->SetClip(nullptr);
  source->Play();  // nothing to play
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchMustBePositiveAndIsClamped) {
  source->SetPitch(1.5f);
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // In a debug build the call has to die, and it does so in a child process, so this source
    // keeps 1.5. In a release build the call runs here and must leave the pitch alone.
    EXPECT_DEBUG_DEATH(source->SetPitch(bad), "");
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f) << "pitch " << bad;
  }
  // Positive, finite values are never refused, only brought to the nearest limit.
  source->SetPitch(100.0f);
  EXPECT_FLOAT_EQ(source->pitch(), audio_tuning::kMaxPitch);
  source->SetPitch(0.001f);
  EXPECT_FLOAT_EQ(source->pitch(), audio_tuning::kMinPitch);
}

TEST(AudioDeviceBinding, SourcesFindTheCurrentDeviceAndOutliveIt) {
  Log::SetEcho(false);
  AudioSource early;  // made before any device exists
  early.SetClip(OneSecondClip());
  EXPECT_EQ(early.device(), nullptr);
  early.Play();
  EXPECT_TRUE(early.isPlaying());  // keeps state without a device

  auto device = std::make_unique<NullAudioDevice>();
  AudioDevice::SetCurrent(device.get());
  early.Play();  // attaches now
  EXPECT_EQ(early.device(), device.get());
  {
    AudioSource brief;
    // Both are counted: the early source attached on Play, this one on construction. Its
    // destructor takes it off the list again.
    EXPECT_EQ(device->sourceCount(), 2u);
  }
  EXPECT_EQ(device->sourceCount(), 1u);

  device->Advance(0.5);
  EXPECT_NEAR(early.time(), 0.5, 1e-9);
  // Destroying the device also clears the current binding and detaches its sources, so the source
  // holds no pointer to freed memory.
  device.reset();  // goes first: the source is left stopped and free
  EXPECT_EQ(AudioDevice::Current(), nullptr);
  EXPECT_EQ(early.device(), nullptr);
  EXPECT_FALSE(early.isPlaying());
  // Play and Stop must still work with no device at all.
  early.Play();
  early.Stop();

  NullAudioDevice a, b;
  AudioSource moved(&a);
  moved.SetClip(OneSecondClip());
  moved.Play();
  // A direct change of device stops the source, unlike MoveSourcesTo, which keeps it playing or
  // paused. The source is on one device's list at a time.
  moved.SetDevice(&b);
  EXPECT_FALSE(moved.isPlaying());
  EXPECT_EQ(a.sourceCount(), 0u);
  EXPECT_EQ(b.sourceCount(), 1u);
}

// Backends are told about a change only when the source's state really changed.
class RecordingDevice final : public AudioDevice {
 public:
  const char* name() const override { return "recording"; }
  std::string calls;

 protected:
  void OnStart(AudioSource&) override { calls += "start "; }
  void OnPause(AudioSource&) override { calls += "pause "; }
  void OnResume(AudioSource&) override { calls += "resume "; }
  void OnStop(AudioSource&) override { calls += "stop "; }
  void OnParamChanged(AudioSource&, SourceParam p) override {
    // Indexed by the value of SourceParam, so the order here must match the order of that enum.
    const char* names[] = {"volume ", "mute ", "pitch ", "loop "};
    calls += names[static_cast<int>(p)];
  }
};

// Repeated pauses, resumes and stops add nothing to the log, nor does setting a value the source
// already has. A new source has volume 1, pitch 1 and no mute, so those three calls are silent.
// Giving a clip to a stopped source sends no stop either.
TEST(AudioDeviceHooks, BackendHearsOnlyRealChanges) {
  RecordingDevice device;
  AudioSource s(&device);
  s.Stop();  // already stopped
  s.SetClip(OneSecondClip());
  s.Play();
  s.Pause();
  s.Pause();
  s.UnPause();
  s.UnPause();
  s.SetVolume(1.0f);  // unchanged
  s.SetVolume(0.5f);
  s.SetMute(false);  // unchanged
  s.SetMute(true);
  s.SetPitch(1.0f);  // unchanged
  s.SetPitch(1.2f);
  s.SetLoop(true);
  s.Stop();
  s.Stop();
  EXPECT_EQ(device.calls, "start pause resume volume mute pitch loop stop ");
}

// The desktop game starts on a silent device and hands its sources to the real one when it
// opens: what was playing is heard from its start, with the settings the game gave it.
TEST(AudioDeviceHandover, SourcesMoveToADeviceOpenedLate) {
  NullAudioDevice silent;
  AudioSource playing(&silent), paused(&silent), stopped(&silent);
  for (AudioSource* s : {&playing, &paused, &stopped}) s->SetClip(OneSecondClip());
  playing.SetLoop(true);
  playing.SetVolume(0.25f);
  playing.Play();
  paused.Play();
  paused.Pause();
  silent.Advance(0.3);

  // Declared after the sources, so it is destroyed before them and has to let them go.
  RecordingDevice real;
  silent.MoveSourcesTo(real);
  EXPECT_EQ(silent.sourceCount(), 0u);
  EXPECT_EQ(real.sourceCount(), 3u);
  for (AudioSource* s : {&playing, &paused, &stopped}) {
    EXPECT_EQ(s->device(), &real);
    // The position is not carried over: the looping source was at 0.3 s and begins again at 0.
    EXPECT_EQ(s->time(), 0.0);
  }
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_TRUE(playing.loop());
  EXPECT_FLOAT_EQ(playing.volume(), 0.25f);
  EXPECT_TRUE(paused.isPaused());
  EXPECT_FALSE(stopped.isPlaying() || stopped.isPaused());
  // The paused source is started and then paused at once, so a later resume has something to
  // continue. The stopped one causes no call, and loop and volume are not announced as changes.
  EXPECT_EQ(real.calls, "start start pause ");  // the backend starts what is heard
  real.Advance(0.5);
  EXPECT_NEAR(playing.time(), 0.5, 1e-9);
  // The new device's clock moves the playing source only; the paused one stays at its start.
  EXPECT_EQ(paused.time(), 0.0);
}

}  // namespace
}  // namespace engine
