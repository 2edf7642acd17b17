// The SoundFont cut down to a few presets, on the game's font; skipped where none is installed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/pcm_analysis.h"
#include "platform/audio/score_synth.h"
#include "platform/audio/sound_font.h"
#include "platform/audio/sound_font_trim.h"
#include "platform/core/settings.h"

namespace engine {
namespace {

constexpr int kRate = 22050;

std::vector<std::uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// A piano, a bass and the standard kit, then a violin the trimmed font has not kept.
std::shared_ptr<const Score> Tune(int program) {
  auto s = std::make_shared<Score>();
  s->tempo = 120;
  s->beats = 8;
  s->parts = {{0, program, 100, 50, 40, 0}, {1, 33, 100, 64, 10, 0}, {9, 0, 90, 64, 30, 0}};
  for (int b = 0; b < 8; ++b) {
    s->notes.push_back({static_cast<float>(b), 1.0f, 0, static_cast<std::uint8_t>(60 + 2 * b), 100});
    s->notes.push_back({static_cast<float>(b), 0.9f, 1, 45, 110});
    s->notes.push_back({static_cast<float>(b), 0.1f, 9, static_cast<std::uint8_t>(b % 2 ? 38 : 36), 100});
  }
  return s;
}

class SoundFontTrim : public testing::Test {
 protected:
  void SetUp() override {
    Settings::Unset("soundfont");
    const auto font = FindSoundFont();
    if (!font) GTEST_SKIP() << "no General MIDI SoundFont installed";
    path_ = *font;
    full_ = Read(path_);
  }
  std::string path_;
  std::vector<std::uint8_t> full_;
  const std::vector<PresetId> keep_ = {{0, 0}, {0, 33}, {128, 0}, {0, 200}};  // the last one is in no font
};

TEST_F(SoundFontTrim, KeptPresetsSoundAsInTheWholeFontAndTheRestAreGone) {
  std::string error;
  const auto trimmed = TrimSoundFont(full_, keep_, &error);
  ASSERT_TRUE(trimmed) << error;
  EXPECT_LT(trimmed->size(), full_.size() / 4);
  // Trimming again keeps everything: every kept preset reaches all it needs, nothing more.
  const auto again = TrimSoundFont(*trimmed, keep_, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(*again == *trimmed);

  const std::string small = Write("trimmed.sf2", *trimmed);
  for (SynthBackend backend : {SynthBackend::FluidSynth, SynthBackend::TinySoundFont}) {
    if (!BackendBuilt(backend)) continue;
    SCOPED_TRACE(std::string(BackendName(backend)));
    auto whole = ScoreSynth::Load(backend, path_, &error, kRate);
    auto cut = ScoreSynth::Load(backend, small, &error, kRate);
    ASSERT_TRUE(whole && cut) << error;
    const std::vector<float> a = RenderScore(*whole, Tune(0)), b = RenderScore(*cut, Tune(0));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GT(pcm::PeakDb(b), -20.0);
    // The same samples and zones; TinySoundFont only rounds its play position a hair differently
    // in a shorter sample array.
    float worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LT(worst, backend == SynthBackend::FluidSynth ? 1e-7f : 1e-3f);
    // The violin is not in the cut font: the other parts alone sound quieter than with it.
    EXPECT_LT(pcm::RmsDb(RenderScore(*cut, Tune(40))), pcm::RmsDb(RenderScore(*whole, Tune(40))) - 1.0);
  }
}

TEST_F(SoundFontTrim, WhatIsNotASoundFontIsAnError) {
  std::vector<std::uint8_t> notRiff(full_.begin(), full_.begin() + 64);
  notRiff[0] = 'X';
  std::vector<std::uint8_t> cut(full_.begin(), full_.begin() + static_cast<std::ptrdiff_t>(full_.size() / 2));
  std::vector<std::uint8_t> noPresets = full_;
  // The preset headers' chunk renamed: the font has the rest but no presets.
  for (std::size_t i = 0; i + 4 <= noPresets.size(); ++i)
    if (std::equal(noPresets.begin() + static_cast<std::ptrdiff_t>(i), noPresets.begin() + static_cast<std::ptrdiff_t>(i) + 4, "phdr")) {
      noPresets[i] = 'x';
      break;
    }
  for (const auto* bytes : {&notRiff, &cut, &noPresets}) {
    std::string error;
    EXPECT_FALSE(TrimSoundFont(*bytes, keep_, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
