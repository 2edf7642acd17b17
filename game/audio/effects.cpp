/*
 * Synthesises the sound effects from recipes, lists of tones with start times. Render turns a
 * recipe into samples, mixes them into one mono buffer and wraps that as a clip. Clip and HitClip
 * each build their whole set on the first call and hand out the stored clips afterwards, so the
 * first call carries the full cost of synthesis.
 */
#include "game/audio/effects.h"

#include <array>
#include <vector>

#include "game/audio/sound_tuning.h"
#include "platform/audio/synth.h"
#include "platform/core/check.h"

namespace effects {
namespace {
using engine::synth::Envelope;
using engine::synth::MidiToHz;
using engine::synth::Note;
using engine::synth::Tone;
using engine::synth::Wave;

// Envelopes: every one starts from silence and releases to silence.
constexpr Envelope kTick{0.002f, 0.02f, 0.0f, 0.02f};
constexpr Envelope kPluck{0.003f, 0.08f, 0.3f, 0.06f};
constexpr Envelope kBell{0.003f, 0.15f, 0.4f, 0.25f};
constexpr Envelope kBurst{0.002f, 0.05f, 0.2f, 0.05f};

// Just the noise notes below pass a seed of their own; the pitched ones leave it at 1.
Tone T(Wave w, float hz, float endHz, float duration, float volume, Envelope e, std::uint32_t seed = 1) {
  return {w, hz, endHz, duration, volume, e, seed};
}

// Every effect's level: the music peaks just under -1 dBFS, and an effect on top of a loud
// moment should not clip the mix more than a hair.
constexpr float kLevel = 0.7f;

// One recipe per effect, each at its own level before kLevel.
std::vector<Note> Recipe(int index) {
  switch (index) {
    case kButton: return {{0.0f, T(Wave::Sine, 1400, 900, 0.02f, 0.45f, kTick)}};
    case kBreak:
      return {{0.0f, T(Wave::Noise, 0, 0, 0.05f, 0.30f, kBurst, 7)}, {0.0f, T(Wave::Triangle, 660, 180, 0.12f, 0.45f, kPluck)}};
    // MIDI notes 84, 88 and 91 form a rising C major triad, started 0.06 s apart; the last is
    // twice as long and takes the bell envelope.
    case kExtraBall:
      return {{0.00f, T(Wave::Triangle, MidiToHz(84), 0, 0.05f, 0.40f, kPluck)},
              {0.06f, T(Wave::Triangle, MidiToHz(88), 0, 0.05f, 0.40f, kPluck)},
              {0.12f, T(Wave::Triangle, MidiToHz(91), 0, 0.10f, 0.40f, kBell)}};
    // A square wave carries more energy than a sine or triangle of the same peak, so 0.18 here is
    // not as quiet beside the others' 0.30 to 0.45 as it looks.
    case kCoin:
      return {{0.00f, T(Wave::Square, MidiToHz(83), 0, 0.05f, 0.18f, kPluck)},
              {0.06f, T(Wave::Square, MidiToHz(88), 0, 0.18f, 0.18f, kBell)}};
    case kChest:
      return {{0.00f, T(Wave::Triangle, 300, 900, 0.22f, 0.35f, kPluck)},
              {0.20f, T(Wave::Sine, MidiToHz(91), 0, 0.10f, 0.30f, kBell)},
              {0.28f, T(Wave::Sine, MidiToHz(96), 0, 0.16f, 0.30f, kBell)}};
    case kHit:
      return {{0.0f, T(Wave::Triangle, 540, 470, 0.03f, 0.50f, kTick)}, {0.0f, T(Wave::Noise, 0, 0, 0.008f, 0.08f, kTick, 3)}};
    case kEvolve: {
      std::vector<Note> n;
      const float keys[] = {72, 76, 79, 84, 88};
      for (int i = 0; i < 5; ++i)
        n.push_back({0.07f * static_cast<float>(i), T(Wave::Sine, MidiToHz(keys[i]), 0, 0.12f, 0.28f, kBell)});
      // Starts at 0.35, the next 0.07 s step after the fifth note at 0.28, and rises an octave
      // from 84 to 96.
      n.push_back({0.35f, T(Wave::Triangle, MidiToHz(84), MidiToHz(96), 0.30f, 0.22f, kBell)});
      return n;
    }
    // Falls through 67, 64 and 60, a C major triad downwards, and the last note slides on down to
    // 55.
    case kGameOver:
      return {{0.00f, T(Wave::Triangle, MidiToHz(67), 0, 0.16f, 0.40f, kPluck)},
              {0.20f, T(Wave::Triangle, MidiToHz(64), 0, 0.16f, 0.40f, kPluck)},
              {0.40f, T(Wave::Triangle, MidiToHz(60), MidiToHz(55), 0.45f, 0.40f, kBell)}};
    default: return {};
  }
}

// The default branch serves the plain hit, so its recipe is written once, in Recipe.
std::vector<Note> HitRecipe(int timbre) {
  switch (timbre) {
    case kHitEdge:
      return {{0.0f, T(Wave::Triangle, 1040, 900, 0.02f, 0.42f, kTick)},
              {0.0f, T(Wave::Sine, 2080, 1800, 0.012f, 0.12f, kTick)},
              {0.0f, T(Wave::Noise, 0, 0, 0.006f, 0.06f, kTick, 5)}};
    case kHitCrack:
      return {{0.0f, T(Wave::Triangle, 880, 700, 0.02f, 0.38f, kTick)}, {0.0f, T(Wave::Noise, 0, 0, 0.02f, 0.16f, kTick, 9)}};
    case kHitKnock:
      return {{0.0f, T(Wave::Sine, 300, 220, 0.045f, 0.55f, kTick)}, {0.0f, T(Wave::Triangle, 600, 500, 0.02f, 0.2f, kTick)},
              {0.0f, T(Wave::Noise, 0, 0, 0.01f, 0.05f, kTick, 11)}};
    default: return Recipe(kHit);
  }
}

// Indexed by timbre: the order has to follow the kHit... timbre constants, or a clip carries
// another sound's name.
constexpr std::array<const char*, kHitTimbres> kHitNames = {"sfx_hit", "sfx_hit_edge", "sfx_hit_crack", "sfx_hit_knock"};

constexpr std::array<const char*, kCount> kNames = {"sfx_button", "sfx_break", "sfx_extra_ball", "sfx_coin",
                                                    "sfx_chest",  "sfx_hit",   "sfx_evolve",     "sfx_game_over"};

engine::AudioClipPtr Render(const char* name, const std::vector<Note>& notes) {
  std::vector<float> mono;
  for (const Note& n : notes) {
    const std::vector<float> tone = engine::synth::Render(n.tone);
    // Start times are in seconds; the cast drops the fraction, so a note lands on the whole sample
    // at or before its time.
    engine::synth::MixInto(mono, tone, static_cast<std::size_t>(n.start * engine::audio_tuning::kSynthSampleRate), kLevel);
  }
  return engine::synth::ToClip(name, mono);
}

// The plain hit comes from HitClip's set instead of being rendered again. Clip's initialiser
// therefore runs HitClip's; HitClip must not call Clip in turn, because re-entering a static's
// initialiser is undefined.
engine::AudioClipPtr Make(int index) {
  return index == kHit ? HitClip(kHitTick) : Render(kNames[static_cast<std::size_t>(index)], Recipe(index));
}
}  // namespace

// A timbre out of range falls back to the first clip, so a wrong value still gives a hit sound.
engine::AudioClipPtr HitClip(int timbre) {
  static const std::array<engine::AudioClipPtr, kHitTimbres> clips = [] {
    std::array<engine::AudioClipPtr, kHitTimbres> c;
    for (int i = 0; i < kHitTimbres; ++i) c[static_cast<std::size_t>(i)] = Render(kHitNames[static_cast<std::size_t>(i)], HitRecipe(i));
    return c;
  }();
  if (!ENGINE_CHECK(timbre >= 0 && timbre < kHitTimbres, "hit timbre out of range")) return clips[0];
  return clips[static_cast<std::size_t>(timbre)];
}

// Life is tested before shape, so a triangle gets its own timbre just between the two thresholds;
// at or below kHitCrackLife the crack wins for either shape.
int HitTimbreFor(bool triangle, int life) {
  if (life <= sound_tuning::kHitCrackLife) return kHitCrack;
  if (life >= sound_tuning::kHitKnockLife) return kHitKnock;
  return triangle ? kHitEdge : kHitTick;
}

// Unlike HitClip, an index out of range gives null, which the caller has to expect.
engine::AudioClipPtr Clip(int index) {
  static const std::array<engine::AudioClipPtr, kCount> clips = [] {
    std::array<engine::AudioClipPtr, kCount> c;
    for (int i = 0; i < kCount; ++i) c[static_cast<std::size_t>(i)] = Make(i);
    return c;
  }();
  if (!ENGINE_CHECK(index >= 0 && index < kCount, "effect index out of range")) return nullptr;
  return clips[static_cast<std::size_t>(index)];
}

}  // namespace effects
