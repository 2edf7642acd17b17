// synth_balance [--soundfont PATH]
// Plays every General MIDI program and drum kit dry on FluidSynth and on TinySoundFont and prints
// the table of platform/audio/tsf_balance.h that makes them as loud (the one there, corrected by
// what is still heard). TinySoundFont reads none of a font's modulators, so without the table its
// instruments would not keep the balance the tracks were mixed on.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/pcm_analysis.h"
#include "platform/audio/score_synth.h"
#include "platform/audio/sound_font.h"
#include "platform/audio/tsf_balance.h"
#include "platform/core/settings.h"

namespace {
constexpr int kRate = 44100;
constexpr int kDrumChannel = 9;
// Three octaves for the instruments; the kits' sounds the grooves use.
constexpr int kKeys[] = {48, 60, 72};
constexpr int kDrumKeys[] = {35, 36, 37, 38, 39, 42, 44, 46, 51, 53, 54, 56, 62, 64, 69, 75, 82};

std::shared_ptr<engine::Score> Notes(int channel, int program, const int* keys, int count) {
  auto s = std::make_shared<engine::Score>();
  s->tempo = 120;
  s->beats = static_cast<float>(3 * count);
  s->parts = {{channel, program, 100, 64, 0, 0}};
  for (int i = 0; i < count; ++i)
    s->notes.push_back({static_cast<float>(3 * i), 2.0f, static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(keys[i]), 100});
  return s;
}

double LevelDb(engine::ScoreSynth& synth, const std::shared_ptr<engine::Score>& score) {
  return engine::pcm::RmsDb(engine::RenderScore(synth, score));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--soundfont") engine::Settings::Set("soundfont", argv[2]);
  else if (argc != 1) {
    std::fprintf(stderr, "usage: synth_balance [--soundfont PATH]\n");
    return 2;
  }
  std::string looked, error;
  const std::optional<std::string> font = engine::FindSoundFont(&looked);
  if (!font) {
    std::fprintf(stderr, "synth_balance: no General MIDI SoundFont (looked for %s)\n", looked.c_str());
    return 1;
  }
  auto fluid = engine::ScoreSynth::Load(engine::SynthBackend::FluidSynth, *font, &error, kRate);
  auto tiny = engine::ScoreSynth::Load(engine::SynthBackend::TinySoundFont, *font, &error, kRate);
  if (!fluid || !tiny) {
    std::fprintf(stderr, "synth_balance: %s\n", error.c_str());
    return 1;
  }
  auto diff = [&](const std::shared_ptr<engine::Score>& s) {
    const double d = LevelDb(*tiny, s) - LevelDb(*fluid, s);
    return std::isfinite(d) ? d : 0.0;
  };
  namespace bal = engine::tsf_balance;
  std::printf("// Measured on %s by bench/audio/synth_balance.\n", font->c_str());
  std::printf("inline constexpr std::array<float, 128> kProgramDb = {\n");
  for (int p = 0; p < 128; ++p) {
    const double db = bal::kProgramDb[static_cast<std::size_t>(p)] - diff(Notes(0, p, kKeys, 3));
    std::printf("%s%6.2ff,%s", p % 8 == 0 ? "    " : " ", db, p % 8 == 7 ? "\n" : "");
  }
  std::printf("};\ninline constexpr std::array<float, bal::kKits> kKitDb = {\n   ");
  for (int k = 0; k < bal::kKits; ++k) {
    const auto kit = Notes(kDrumChannel, k * bal::kKitStep, kDrumKeys, static_cast<int>(std::size(kDrumKeys)));
    std::printf(" %6.2ff,", bal::kKitDb[static_cast<std::size_t>(k)] - diff(kit));
  }
  std::printf("\n};\n");
  return 0;
}
