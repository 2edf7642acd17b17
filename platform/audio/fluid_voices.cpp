#include "platform/audio/fluid_voices.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>

#include "platform/audio/audio_tuning.h"

namespace engine {
namespace tune = audio_tuning;
namespace {

// FluidSynth's own messages go to stderr; the reasons come back through `error` instead.
void QuietFluidLog() {
  static const bool done = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)done;
}

class FluidVoices final : public ScoreVoices {
 public:
  FluidVoices(int sampleRate) : sampleRate_(sampleRate) {}
  ~FluidVoices() override {
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  bool Open(const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
      if (error) *error = std::move(why);
      return false;
    };
    if (!fluid_is_soundfont(path.c_str())) return fail("not a readable SoundFont: " + path);
    settings_ = new_fluid_settings();
    if (!settings_) return fail("cannot make FluidSynth settings");
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate_);
    fluid_settings_setnum(settings_, "synth.gain", tune::kScoreSynthGain);
    fluid_settings_setint(settings_, "synth.polyphony", tune::kScorePolyphony);
    // Reverb and chorus on: a dry General MIDI font sounds boxed in. Their tails are handled at
    // the joins (Reset empties them; a score's own end fades them out).
    fluid_settings_setint(settings_, "synth.reverb.active", 1);
    fluid_settings_setint(settings_, "synth.chorus.active", 1);
    // One thread drives it (the sound device's); FluidSynth need not lock around every call.
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return fail("cannot start FluidSynth");
    if (fluid_synth_sfload(synth_, path.c_str(), 1) == FLUID_FAILED) return fail("cannot load the SoundFont " + path);
    fluid_synth_set_reverb_group_roomsize(synth_, -1, tune::kReverbRoom);
    fluid_synth_set_reverb_group_damp(synth_, -1, tune::kReverbDamp);
    fluid_synth_set_reverb_group_width(synth_, -1, tune::kReverbWidth * 100.0);
    fluid_synth_set_reverb_group_level(synth_, -1, tune::kReverbLevel);
    fluid_synth_set_chorus_group_nr(synth_, -1, tune::kChorusVoices);
    fluid_synth_set_chorus_group_level(synth_, -1, tune::kChorusLevel);
    fluid_synth_set_chorus_group_speed(synth_, -1, tune::kChorusSpeed);
    fluid_synth_set_chorus_group_depth(synth_, -1, tune::kChorusDepth);
    return true;
  }

  void SetPart(const ScorePart& p) override {
    fluid_synth_program_change(synth_, p.channel, std::clamp(p.program, 0, 127));
    fluid_synth_cc(synth_, p.channel, 7, std::clamp(p.volume, 0, 127));
    fluid_synth_cc(synth_, p.channel, 10, std::clamp(p.pan, 0, 127));
    fluid_synth_cc(synth_, p.channel, 91, std::clamp(p.reverb, 0, 127));
    fluid_synth_cc(synth_, p.channel, 93, std::clamp(p.chorus, 0, 127));
  }
  void NoteOn(int channel, int key, int velocity) override { fluid_synth_noteon(synth_, channel, key, velocity); }
  void NoteOff(int channel, int key) override { fluid_synth_noteoff(synth_, channel, key); }
  void AllSoundsOff() override { fluid_synth_all_sounds_off(synth_, -1); }

  void Reset() override {
    // The voices die only as the synthesizer renders (a reset alone does not stop them), so the
    // kill is rendered away here, then the channels are reset.
    fluid_synth_all_sounds_off(synth_, -1);
    for (int i = 0; i < tune::kScoreFlushFrames; i += kBlock) RenderBlock(scratch_.data());
    fluid_synth_system_reset(synth_);
    // A reset leaves the reverb and chorus ringing, and their state would make a track sound a
    // little different after each other track. Setting the rate again builds both units afresh.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    fluid_synth_set_sample_rate(synth_, static_cast<float>(sampleRate_));
#pragma GCC diagnostic pop
  }

  void RenderBlock(float* out) override { fluid_synth_write_float(synth_, kBlock, out, 0, 2, out, 1, 2); }

 private:
  int sampleRate_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  std::array<float, kBlock * 2> scratch_{};
};

}  // namespace

std::unique_ptr<ScoreVoices> LoadFluidVoices(const std::string& path, int sampleRate, std::string* error) {
  QuietFluidLog();
  auto voices = std::make_unique<FluidVoices>(sampleRate);
  if (!voices->Open(path, error)) return nullptr;
  return voices;
}

}  // namespace engine
