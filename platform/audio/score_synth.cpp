#include "platform/audio/score_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "platform/core/check.h"

namespace engine {
namespace tune = audio_tuning;

struct ScoreSynth::Fluid {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Fluid() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

namespace {
// FluidSynth's own messages go to stderr; the reasons come back through `error` instead.
void QuietFluidLog() {
  static const bool done = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)done;
}

// Soft ceiling: unchanged up to the knee, then bent smoothly so no sample reaches the ceiling.
float Ceiling(float x) {
  const float k = tune::kScoreKnee, c = tune::kScoreCeiling;
  const float a = std::abs(x);
  if (a <= k) return x;
  const float bent = k + (c - k) * std::tanh((a - k) / (c - k));
  return x < 0 ? -bent : bent;
}
}  // namespace

std::unique_ptr<ScoreSynth> ScoreSynth::Load(const std::string& path, std::string* error, int sampleRate) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  QuietFluidLog();
  if (!ENGINE_CHECK(sampleRate > 0, "score synth sample rate must be positive")) return fail("bad sample rate");
  if (!fluid_is_soundfont(path.c_str())) return fail("not a readable SoundFont: " + path);
  auto f = std::make_unique<Fluid>();
  f->settings = new_fluid_settings();
  if (!f->settings) return fail("cannot make FluidSynth settings");
  fluid_settings_setnum(f->settings, "synth.sample-rate", sampleRate);
  fluid_settings_setnum(f->settings, "synth.gain", tune::kScoreSynthGain);
  fluid_settings_setint(f->settings, "synth.polyphony", tune::kScorePolyphony);
  // Reverb and chorus on: a dry General MIDI font sounds boxed in. Their tails are handled at
  // the joins (Silence empties them; a score's own end fades them out).
  fluid_settings_setint(f->settings, "synth.reverb.active", 1);
  fluid_settings_setint(f->settings, "synth.chorus.active", 1);
  // One thread drives it (the sound device's); FluidSynth need not lock around every call.
  fluid_settings_setint(f->settings, "synth.threadsafe-api", 0);
  f->synth = new_fluid_synth(f->settings);
  if (!f->synth) return fail("cannot start FluidSynth");
  if (fluid_synth_sfload(f->synth, path.c_str(), 1) == FLUID_FAILED) return fail("cannot load the SoundFont " + path);
  fluid_synth_set_reverb_group_roomsize(f->synth, -1, tune::kReverbRoom);
  fluid_synth_set_reverb_group_damp(f->synth, -1, tune::kReverbDamp);
  fluid_synth_set_reverb_group_width(f->synth, -1, tune::kReverbWidth * 100.0);
  fluid_synth_set_reverb_group_level(f->synth, -1, tune::kReverbLevel);
  fluid_synth_set_chorus_group_nr(f->synth, -1, tune::kChorusVoices);
  fluid_synth_set_chorus_group_level(f->synth, -1, tune::kChorusLevel);
  fluid_synth_set_chorus_group_speed(f->synth, -1, tune::kChorusSpeed);
  fluid_synth_set_chorus_group_depth(f->synth, -1, tune::kChorusDepth);
  return std::unique_ptr<ScoreSynth>(new ScoreSynth(std::move(f), sampleRate));
}

ScoreSynth::ScoreSynth(std::unique_ptr<Fluid> fluid, int sampleRate)
    : fluid_(std::move(fluid)), sampleRate_(sampleRate), mix_(sampleRate) {}
ScoreSynth::~ScoreSynth() = default;

void ScoreSynth::Start(std::shared_ptr<const Score> score) {
  fluid_synth_t* s = fluid_->synth;
  Silence();
  score_ = std::move(score);
  events_.clear();
  next_ = 0;
  position_ = 0;
  end_ = 0;
  blockLeft_ = 0;
  mix_.Reset();
  if (!score_) return;
  for (const ScorePart& p : score_->parts) {
    if (p.channel < 0 || p.channel > 15) continue;
    fluid_synth_program_change(s, p.channel, std::clamp(p.program, 0, 127));
    fluid_synth_cc(s, p.channel, 7, std::clamp(p.volume, 0, 127));
    fluid_synth_cc(s, p.channel, 10, std::clamp(p.pan, 0, 127));
    fluid_synth_cc(s, p.channel, 91, std::clamp(p.reverb, 0, 127));
    fluid_synth_cc(s, p.channel, 93, std::clamp(p.chorus, 0, 127));
  }
  events_ = ScoreEvents(*score_, sampleRate_);
  end_ = ScoreFrames(*score_, sampleRate_);
}

void ScoreSynth::Silence() {
  // The voices die only as the synthesizer renders (a reset alone does not stop them), so the
  // kill is rendered away here, then the channels are reset: the last score leaves nothing in
  // the next one's start.
  fluid_synth_all_sounds_off(fluid_->synth, -1);
  for (int i = 0; i < tune::kScoreFlushFrames; i += kBlock)
    fluid_synth_write_float(fluid_->synth, kBlock, block_.data(), 0, 2, block_.data(), 1, 2);
  fluid_synth_system_reset(fluid_->synth);
  // A reset leaves the reverb and chorus ringing, and their state would make a track sound a
  // little different after each other track. Setting the rate again builds both units afresh.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  fluid_synth_set_sample_rate(fluid_->synth, static_cast<float>(sampleRate_));
#pragma GCC diagnostic pop
}

void ScoreSynth::Stop() {
  Silence();
  score_.reset();
  events_.clear();
  next_ = 0;
  position_ = end_ = 0;
  blockLeft_ = 0;
}

void ScoreSynth::Post(float* out, int frames) {
  mix_.Process(out, frames);
  const double fadeIn = tune::kScoreFadeInSeconds * sampleRate_;
  const double fadeOut = tune::kScoreFadeOutSeconds * sampleRate_;
  const float gain = score_->gain;
  for (int i = 0; i < frames; ++i) {
    const double at = static_cast<double>(position_ + i);
    double g = gain;
    if (at < fadeIn) g *= at / fadeIn;
    const double left = static_cast<double>(end_) - 1.0 - at;
    if (left < fadeOut) g *= std::max(left, 0.0) / fadeOut;
    out[2 * i] = Ceiling(static_cast<float>(out[2 * i] * g));
    out[2 * i + 1] = Ceiling(static_cast<float>(out[2 * i + 1] * g));
  }
}

void ScoreSynth::Render(float* out, int frames) {
  fluid_synth_t* s = fluid_->synth;
  int done = 0;
  while (done < frames) {
    if (finished()) {
      std::fill(out + 2 * done, out + 2 * frames, 0.0f);
      return;
    }
    if (blockLeft_ == 0) {
      // Whole blocks of FluidSynth's own size, with the notes of each block sent at its start:
      // the sound is then the same however the caller slices its buffers (at most 1.5 ms early).
      while (next_ < events_.size() && events_[next_].frame < position_ + kBlock) {
        const ScoreEvent& e = events_[next_++];
        if (e.on) fluid_synth_noteon(s, e.channel, e.key, e.velocity);
        else fluid_synth_noteoff(s, e.channel, e.key);
      }
      fluid_synth_write_float(s, kBlock, block_.data(), 0, 2, block_.data(), 1, 2);
      Post(block_.data(), kBlock);
      blockLeft_ = kBlock;
    }
    const int n = static_cast<int>(std::min<std::int64_t>({blockLeft_, frames - done, end_ - position_}));
    const float* from = block_.data() + 2 * (kBlock - blockLeft_);
    std::copy(from, from + 2 * n, out + 2 * done);
    blockLeft_ -= n;
    position_ += n;
    done += n;
    if (position_ >= end_) fluid_synth_all_sounds_off(s, -1);  // the fade has silenced it already
  }
}

std::vector<float> RenderScore(ScoreSynth& synth, std::shared_ptr<const Score> score, double seconds) {
  if (!score) return {};
  std::int64_t frames = ScoreFrames(*score, synth.sampleRate());
  if (seconds > 0.0)
    frames = std::min<std::int64_t>(frames, static_cast<std::int64_t>(std::llround(seconds * synth.sampleRate())));
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
  synth.Start(std::move(score));
  constexpr int kBlock = 4096;
  for (std::int64_t at = 0; at < frames; at += kBlock) {
    synth.Render(out.data() + at * 2, static_cast<int>(std::min<std::int64_t>(kBlock, frames - at)));
  }
  return out;
}

}  // namespace engine
