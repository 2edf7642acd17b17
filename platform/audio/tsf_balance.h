// The gain TinySoundFont gives each General MIDI program and drum kit of the game's SoundFont
// (TimGM6mb) so that it sounds as loud as on FluidSynth, which the tracks were balanced on.
// TinySoundFont reads none of a font's modulators and scales its attenuations its own way, so
// its instruments come out up to 15 dB apart from FluidSynth's. bench/audio/synth_balance
// measures the table; run it again after changing the font or either synthesizer.
#pragma once
#include <array>

namespace engine::tsf_balance {

/// Kits are measured at every eighth program (the General MIDI 2 kits); the others fall back.
inline constexpr int kKitStep = 8;
inline constexpr int kKits = 128 / kKitStep;

// clang-format off
inline constexpr std::array<float, 128> kProgramDb = {
     -3.96f,  -3.60f,  -4.71f,  -3.91f,  -4.54f,  -3.12f,  -4.94f,  -4.76f,
     -5.12f,  -3.15f,  -5.15f,  -5.26f,  -4.39f,  -4.99f,  -3.74f,  -5.12f,
     -4.09f,  -2.61f,  -2.80f,  -4.26f,  -3.87f,  -3.85f,  -4.14f,  -3.92f,
     -4.97f,  -4.94f,  -4.96f,  -1.48f,  -4.90f,  -4.60f,  -4.50f,  -5.16f,
     -5.09f,  -5.57f,  -6.09f,  -5.29f,  -5.32f,  -5.77f,  -7.29f, -10.56f,
     -4.18f,  -4.21f,  -4.36f,  -4.21f,   4.77f,  -4.62f,  -5.49f,  -4.34f,
     10.60f,   4.73f,   5.10f,  -5.28f,   4.32f,  -4.11f,  -4.27f,  -3.49f,
     -0.27f,  -4.11f,  -4.62f,  -5.12f,  -0.73f,  -3.81f,  -4.55f,  -0.81f,
      1.86f,   4.00f,   1.53f,   0.90f,  -5.03f,  -3.98f,  -3.89f,  -4.50f,
     -4.36f,  -1.62f,  -4.40f,  -4.60f,  -6.77f,  -4.92f,  -4.05f,  -4.08f,
     -4.37f,  -2.45f,  -4.14f,  -5.66f,  -4.55f,  -4.33f,  -5.52f,  -6.94f,
     -3.59f,  -4.29f,  -5.03f,  -4.55f,  -6.74f,  -4.73f,  -7.45f,  -6.04f,
     -4.99f,  -6.21f,  -5.12f,  -4.94f,  -5.16f,  -7.04f,  -5.77f,  -4.23f,
     -5.16f,  -4.57f,  -4.17f,  -4.70f,  -4.69f,  -4.68f,  -4.34f,  -4.54f,
     -3.63f,  -4.20f,  -4.44f,  -4.18f,  -4.49f,  -4.16f,  -4.29f,   3.68f,
     -3.70f,  -9.65f,  -4.44f,  -4.03f,  -3.44f,  -4.26f,  -3.53f,  -3.08f,
};
inline constexpr std::array<float, kKits> kKitDb = {
     -4.31f,  -4.45f,  -3.86f,  -4.10f,  -4.31f,  -3.82f,  -3.79f,  -4.31f,  -4.31f,  -4.31f,  -4.31f,  -4.31f,  -4.31f,  -4.31f,  -4.31f,  -4.31f,
};
// clang-format on

}  // namespace engine::tsf_balance
