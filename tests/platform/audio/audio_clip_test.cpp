/*
 * Checks how sample data becomes a clip and how a clip becomes stereo output. Clips are built from
 * 16-bit or float samples, with channels interleaved, and ResampleToStereo turns them into left
 * and right pairs at a requested rate and pitch. Small hand-made inputs let the expected samples
 * and frame counts be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/resample.h"
#include "platform/core/log.h"

namespace engine {
namespace {

TEST(AudioClip, StereoFramesLengthAndSamples) {
  // Eight interleaved samples over two channels make four frames, so frame 2 is the pair 300,
  // -300.
  AudioClip clip("stereo", 8000, 2, {100, -100, 200, -200, 300, -300, 400, -400});
  EXPECT_EQ(clip.name(), "stereo");
  EXPECT_EQ(clip.frames(), 4u);
  EXPECT_DOUBLE_EQ(clip.length(), 4.0 / 8000.0);
  EXPECT_FLOAT_EQ(clip.SampleAt(2, 0), 300 / 32768.0f);
  EXPECT_FLOAT_EQ(clip.SampleAt(2, 1), -300 / 32768.0f);
  EXPECT_EQ(clip.SampleAt(4, 0), 0.0f);  // past the end
  EXPECT_EQ(clip.SampleAt(0, 2), 0.0f);  // no such channel
  AudioClip other("stereo", 8000, 2, {});
  EXPECT_NE(clip.id(), other.id());
}

TEST(AudioClip, FloatSamplesAreClampedToSixteenBits) {
  const float in[] = {-2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 2.0f};
  AudioClip clip = AudioClip::FromFloat("f", 100, 1, in);
  // Full scale maps to 32767 on both sides, so -1 gives -32767 and never -32768. Half scale is
  // 16383.5, rounded to 16384.
  const std::vector<std::int16_t> want = {-32767, -32767, 0, 16384, 32767, 32767};
  EXPECT_EQ(std::vector<std::int16_t>(clip.samples().begin(), clip.samples().end()), want);
}

TEST(AudioClip, BadArgumentsGiveAnEmptyClip) {
  Log::SetEcho(false);
  const struct {
    const char* why;
    int rate, channels;
    std::size_t samples;
  } cases[] = {{"three channels", 8000, 3, 6}, {"zero rate", 0, 1, 4}, {"half a stereo frame", 8000, 2, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A debug build must die on the bad arguments. With NDEBUG the block simply runs, and then its
    // own checks for an empty clip count.
    EXPECT_DEBUG_DEATH(
        {
          AudioClip clip("bad", c.rate, c.channels, std::vector<std::int16_t>(c.samples, 1));
          EXPECT_EQ(clip.frames(), 0u);
          EXPECT_EQ(clip.length(), 0.0);
        },
        "");
  }
}

TEST(Resample, RateAndPitchSetTheFrameCount) {
  AudioClip mono("m", 22050, 1, std::vector<std::int16_t>(2205, 1000));  // 0.1 s
  const struct {
    int outRate;
    double pitch;
    std::size_t frames;
  } cases[] = {{44100, 1.0, 4410}, {22050, 1.0, 2205}, {22050, 2.0, 1103}, {44100, 0.5, 8820}, {44100, 1.03, 4282}};
  // Frames are input frames times output rate over input rate and pitch, rounded: 2205 / 2 =
  // 1102.5 gives 1103, and 4410 / 1.03 = 4281.6 gives 4282.
  for (const auto& c : cases) {
    auto out = ResampleToStereo(mono, c.outRate, c.pitch);
    EXPECT_EQ(out.size(), c.frames * 2) << c.outRate << " Hz at pitch " << c.pitch;
  }
  EXPECT_TRUE(ResampleToStereo(AudioClip("empty", 8000, 1, {}), 44100, 1.0).empty());
}

TEST(Resample, MonoFillsBothSpeakersStereoKeepsThemApartAndInterpolates) {
  AudioClip mono("m", 100, 1, {0, 1000, 2000});
  auto up = ResampleToStereo(mono, 200, 1.0);  // a new frame between every two
  // The last input frame has no successor to blend with, so 2000 is held for the sixth output
  // frame.
  const std::vector<std::int16_t> want = {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000};
  EXPECT_EQ(up, want);

  AudioClip stereo("s", 100, 2, {1000, -1000, 3000, -3000});
  auto same = ResampleToStereo(stereo, 100, 1.0);
  const std::vector<std::int16_t> kept = {1000, -1000, 3000, -3000};
  EXPECT_EQ(same, kept);
}

}  // namespace
}  // namespace engine
