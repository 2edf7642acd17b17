/*
 * Plays a score's parts and notes through FluidSynth, whose functions are looked up at run time
 * and called through one table shared by the whole file. LoadFluidVoices fills that table, quiets
 * the library's log and opens a synthesizer, in that order, because the later steps call through
 * the table. The object it returns then takes parts and notes and renders them in blocks of
 * interleaved stereo.
 */
#include "platform/audio/fluid_voices.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/audio/audio_tuning.h"
#include "platform/core/shared_library.h"

namespace engine {
namespace tune = audio_tuning;
namespace {

// FluidSynth's functions, loaded with the first SoundFont (shared_library.h).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // the sample rate's setter (see Reset)
struct FluidCalls {
  // The pointer types come from FluidSynth's own header, so calls are checked at compile time
  // although the addresses arrive at run time.
  decltype(&::delete_fluid_settings) delete_fluid_settings;
  decltype(&::delete_fluid_synth) delete_fluid_synth;
  decltype(&::fluid_is_soundfont) fluid_is_soundfont;
  decltype(&::fluid_set_log_function) fluid_set_log_function;
  decltype(&::fluid_settings_setint) fluid_settings_setint;
  decltype(&::fluid_settings_setnum) fluid_settings_setnum;
  decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off;
  decltype(&::fluid_synth_cc) fluid_synth_cc;
  decltype(&::fluid_synth_noteoff) fluid_synth_noteoff;
  decltype(&::fluid_synth_noteon) fluid_synth_noteon;
  decltype(&::fluid_synth_program_change) fluid_synth_program_change;
  decltype(&::fluid_synth_set_chorus_group_depth) fluid_synth_set_chorus_group_depth;
  decltype(&::fluid_synth_set_chorus_group_level) fluid_synth_set_chorus_group_level;
  decltype(&::fluid_synth_set_chorus_group_nr) fluid_synth_set_chorus_group_nr;
  decltype(&::fluid_synth_set_chorus_group_speed) fluid_synth_set_chorus_group_speed;
  decltype(&::fluid_synth_set_reverb_group_damp) fluid_synth_set_reverb_group_damp;
  decltype(&::fluid_synth_set_reverb_group_level) fluid_synth_set_reverb_group_level;
  decltype(&::fluid_synth_set_reverb_group_roomsize) fluid_synth_set_reverb_group_roomsize;
  decltype(&::fluid_synth_set_reverb_group_width) fluid_synth_set_reverb_group_width;
  decltype(&::fluid_synth_set_sample_rate) fluid_synth_set_sample_rate;
  decltype(&::fluid_synth_sfload) fluid_synth_sfload;
  decltype(&::fluid_synth_system_reset) fluid_synth_system_reset;
  decltype(&::fluid_synth_write_float) fluid_synth_write_float;
  decltype(&::new_fluid_settings) new_fluid_settings;
  decltype(&::new_fluid_synth) new_fluid_synth;
};
#pragma GCC diagnostic pop
// Its pointers are null until LoadFluid succeeds, so nothing may be called through it before then.
FluidCalls g_fluid{};

bool LoadFluid(std::string* error) {
  // The initializer of a static local runs once, even with several threads calling. Its text is
  // kept: a failed load is not tried again, and later calls report the same reason. An empty text
  // means success.
  static const std::string failure = [] {
    // The function pointers are used long after this object is gone, so its destructor must leave
    // the library loaded.
    SharedLibrary lib(BRICKSHOT_FLUIDSYNTH_SONAME);
    FluidCalls f{};
    lib.Find("delete_fluid_settings", &f.delete_fluid_settings);
    lib.Find("delete_fluid_synth", &f.delete_fluid_synth);
    lib.Find("fluid_is_soundfont", &f.fluid_is_soundfont);
    lib.Find("fluid_set_log_function", &f.fluid_set_log_function);
    lib.Find("fluid_settings_setint", &f.fluid_settings_setint);
    lib.Find("fluid_settings_setnum", &f.fluid_settings_setnum);
    lib.Find("fluid_synth_all_sounds_off", &f.fluid_synth_all_sounds_off);
    lib.Find("fluid_synth_cc", &f.fluid_synth_cc);
    lib.Find("fluid_synth_noteoff", &f.fluid_synth_noteoff);
    lib.Find("fluid_synth_noteon", &f.fluid_synth_noteon);
    lib.Find("fluid_synth_program_change", &f.fluid_synth_program_change);
    lib.Find("fluid_synth_set_chorus_group_depth", &f.fluid_synth_set_chorus_group_depth);
    lib.Find("fluid_synth_set_chorus_group_level", &f.fluid_synth_set_chorus_group_level);
    lib.Find("fluid_synth_set_chorus_group_nr", &f.fluid_synth_set_chorus_group_nr);
    lib.Find("fluid_synth_set_chorus_group_speed", &f.fluid_synth_set_chorus_group_speed);
    lib.Find("fluid_synth_set_reverb_group_damp", &f.fluid_synth_set_reverb_group_damp);
    lib.Find("fluid_synth_set_reverb_group_level", &f.fluid_synth_set_reverb_group_level);
    lib.Find("fluid_synth_set_reverb_group_roomsize", &f.fluid_synth_set_reverb_group_roomsize);
    lib.Find("fluid_synth_set_reverb_group_width", &f.fluid_synth_set_reverb_group_width);
    lib.Find("fluid_synth_set_sample_rate", &f.fluid_synth_set_sample_rate);
    lib.Find("fluid_synth_sfload", &f.fluid_synth_sfload);
    lib.Find("fluid_synth_system_reset", &f.fluid_synth_system_reset);
    lib.Find("fluid_synth_write_float", &f.fluid_synth_write_float);
    lib.Find("new_fluid_settings", &f.new_fluid_settings);
    lib.Find("new_fluid_synth", &f.new_fluid_synth);
    // Lookups go into a local table first, so a failed load leaves the shared one untouched rather
    // than half filled.
    if (lib.ok()) g_fluid = f;
    return lib.error();
  }();
  if (error) *error = failure;
  return failure.empty();
}

// FluidSynth's own messages go to stderr; the reasons come back through `error` instead.
void QuietFluidLog() {
  // The handlers are global to the library, so setting them once serves later synthesizers too. A
  // null handler drops the messages of that level.
  static const bool done = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) g_fluid.fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)done;
}

// Owns one settings object and one synthesizer. Open must have returned true before any of the
// overrides is called, since they use synth_ without testing it; LoadFluidVoices hands out no
// object for which it failed.
class FluidVoices final : public ScoreVoices {
 public:
  FluidVoices(int sampleRate) : sampleRate_(sampleRate) {}
  ~FluidVoices() override {
    // The synthesizer goes before the settings it was built from. The null tests cover an Open
    // that stopped partway.
    if (synth_) g_fluid.delete_fluid_synth(synth_);
    if (settings_) g_fluid.delete_fluid_settings(settings_);
  }

  // Works from settings to synthesizer to font to effects, as each step needs the one before. On
  // failure it returns at once and leaves what was already made to the destructor.
  bool Open(const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
      if (error) *error = std::move(why);
      return false;
    };
    if (!g_fluid.fluid_is_soundfont(path.c_str())) return fail("not a readable SoundFont: " + path);
    settings_ = g_fluid.new_fluid_settings();
    if (!settings_) return fail("cannot make FluidSynth settings");
    // Rate, gain and polyphony are set before new_fluid_synth, which reads them as it builds the
    // synthesizer.
    g_fluid.fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate_);
    g_fluid.fluid_settings_setnum(settings_, "synth.gain", tune::kScoreSynthGain);
    g_fluid.fluid_settings_setint(settings_, "synth.polyphony", tune::kScorePolyphony);
    // Reverb and chorus on: a dry General MIDI font sounds boxed in. Their tails are handled at
    // the joins (Reset empties them; a score's own end fades them out).
    g_fluid.fluid_settings_setint(settings_, "synth.reverb.active", 1);
    g_fluid.fluid_settings_setint(settings_, "synth.chorus.active", 1);
    // One thread drives it (the sound device's); FluidSynth need not lock around every call.
    g_fluid.fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    synth_ = g_fluid.new_fluid_synth(settings_);
    if (!synth_) return fail("cannot start FluidSynth");
    // The final 1 makes the channels look up their presets again, so they pick up instruments from
    // the new font.
    if (g_fluid.fluid_synth_sfload(synth_, path.c_str(), 1) == FLUID_FAILED) return fail("cannot load the SoundFont " + path);
    // Group -1 addresses all effect groups at once, here and in the calls below.
    g_fluid.fluid_synth_set_reverb_group_roomsize(synth_, -1, tune::kReverbRoom);
    g_fluid.fluid_synth_set_reverb_group_damp(synth_, -1, tune::kReverbDamp);
    // The tuning value is a fraction while FluidSynth's width runs to 100, so 0.9 is passed as 90.
    g_fluid.fluid_synth_set_reverb_group_width(synth_, -1, tune::kReverbWidth * 100.0);
    g_fluid.fluid_synth_set_reverb_group_level(synth_, -1, tune::kReverbLevel);
    g_fluid.fluid_synth_set_chorus_group_nr(synth_, -1, tune::kChorusVoices);
    g_fluid.fluid_synth_set_chorus_group_level(synth_, -1, tune::kChorusLevel);
    g_fluid.fluid_synth_set_chorus_group_speed(synth_, -1, tune::kChorusSpeed);
    g_fluid.fluid_synth_set_chorus_group_depth(synth_, -1, tune::kChorusDepth);
    return true;
  }

  // Controllers 7, 10, 91 and 93 are MIDI's channel volume, pan, reverb send and chorus send.
  // Values are clamped to MIDI's seven bits, so 130 becomes 127 and -5 becomes 0; the channel
  // number is passed on unchanged.
  void SetPart(const ScorePart& p) override {
    g_fluid.fluid_synth_program_change(synth_, p.channel, std::clamp(p.program, 0, 127));
    g_fluid.fluid_synth_cc(synth_, p.channel, 7, std::clamp(p.volume, 0, 127));
    g_fluid.fluid_synth_cc(synth_, p.channel, 10, std::clamp(p.pan, 0, 127));
    g_fluid.fluid_synth_cc(synth_, p.channel, 91, std::clamp(p.reverb, 0, 127));
    g_fluid.fluid_synth_cc(synth_, p.channel, 93, std::clamp(p.chorus, 0, 127));
  }
  void NoteOn(int channel, int key, int velocity) override { g_fluid.fluid_synth_noteon(synth_, channel, key, velocity); }
  void NoteOff(int channel, int key) override { g_fluid.fluid_synth_noteoff(synth_, channel, key); }
  // Channel -1 means all channels. Unlike NoteOff, this skips the notes' release phase.
  void AllSoundsOff() override { g_fluid.fluid_synth_all_sounds_off(synth_, -1); }

  void Reset() override {
    // The voices die only as the synthesizer renders (a reset alone does not stop them), so the
    // kill is rendered away here, then the channels are reset.
    g_fluid.fluid_synth_all_sounds_off(synth_, -1);
    // The output lands in scratch_ and is dropped. The count rounds up to whole blocks if kBlock
    // does not divide kScoreFlushFrames.
    for (int i = 0; i < tune::kScoreFlushFrames; i += kBlock) RenderBlock(scratch_.data());
    // This puts the controllers back to their defaults, so parts set before a Reset have to be set
    // again with SetPart.
    g_fluid.fluid_synth_system_reset(synth_);
    // A reset leaves the reverb and chorus ringing, and their state would make a track sound a
    // little different after each other track. Setting the rate again builds both units afresh.
    g_fluid.fluid_synth_set_sample_rate(synth_, static_cast<float>(sampleRate_));
  }

  // Left and right share one buffer: left starts at 0, right at 1, both in steps of 2, so frame n
  // fills out[2n] and out[2n + 1]. The buffer must hold kBlock * 2 floats.
  void RenderBlock(float* out) override { g_fluid.fluid_synth_write_float(synth_, kBlock, out, 0, 2, out, 1, 2); }

 private:
  // Kept after construction because Reset sets the same rate again.
  int sampleRate_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  std::array<float, kBlock * 2> scratch_{};
};

}  // namespace

// Returns null with the reason in `error` when the library or the font cannot be loaded; a
// half-opened object is freed on the way out.
std::unique_ptr<ScoreVoices> LoadFluidVoices(const std::string& path, int sampleRate, std::string* error) {
  if (!LoadFluid(error)) return nullptr;
  QuietFluidLog();
  auto voices = std::make_unique<FluidVoices>(sampleRate);
  if (!voices->Open(path, error)) return nullptr;
  return voices;
}

}  // namespace engine
