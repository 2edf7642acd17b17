#include "platform/audio/tsf_voices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/audio_tuning.h"
#include "platform/audio/room_chorus.h"
#include "platform/audio/room_reverb.h"
#include "platform/audio/tsf_balance.h"

#define TSF_IMPLEMENTATION
#include <tsf.h>

namespace engine {
namespace tune = audio_tuning;
namespace {

constexpr int kChannels = 16;
constexpr int kDrumChannel = 9;

// General MIDI's curve for velocity and channel volume (and FluidSynth's): 40 log10(v / 127) dB,
// where TinySoundFont takes both as straight gains.
float MidiGain(int value) {
  const float v = static_cast<float>(std::clamp(value, 0, 127)) / 127.0f;
  return v * v;
}

// A region's attenuation is heard at a tenth of its value on TinySoundFont and at 0.4 of it on
// FluidSynth (the scale SoundFonts are voiced for): brought to FluidSynth's, the instruments keep
// the balance the tracks were mixed on.
constexpr float kAttenuationToFluid = 4.0f;
void MatchFluidAttenuation(tsf* font) {
  for (int p = 0; p < font->presetNum; ++p)
    for (int r = 0; r < font->presets[p].regionNum; ++r) font->presets[p].regions[r].attenuation *= kAttenuationToFluid;
}

class TinyVoices final : public ScoreVoices {
 public:
  explicit TinyVoices(int sampleRate)
      : reverb_(sampleRate, tune::kReverbRoom, tune::kReverbDamp, tune::kReverbWidth, tune::kTinyReverbLevel),
        chorus_(sampleRate, tune::kChorusVoices, tune::kTinyChorusLevel, tune::kChorusSpeed, tune::kChorusDepth) {}
  ~TinyVoices() override {
    for (tsf*& c : channels_)
      if (c) tsf_close(c);
    if (font_) tsf_close(font_);
  }

  bool Open(const std::string& path, int sampleRate, std::string* error) {
    auto fail = [error](std::string why) {
      if (error) *error = std::move(why);
      return false;
    };
    font_ = tsf_load_filename(path.c_str());
    if (!font_) return fail("not a readable SoundFont: " + path);
    if (tsf_get_presetcount(font_) == 0) return fail("the SoundFont has no presets: " + path);
    MatchFluidAttenuation(font_);
    // One instance per channel on the shared samples: TinySoundFont mixes all its voices into one
    // output, and each part's reverb send needs its own.
    for (tsf*& c : channels_) {
      c = tsf_copy(font_);
      if (!c) return fail("cannot start TinySoundFont");
      tsf_set_output(c, TSF_STEREO_INTERLEAVED, sampleRate, 0.0f);
      // Voices allocated now, so no note on the sound device's thread allocates.
      if (!tsf_set_max_voices(c, tune::kTinyVoicesPerChannel)) return fail("cannot allocate TinySoundFont's voices");
    }
    return true;
  }

  void SetPart(const ScorePart& p) override {
    tsf* c = channels_[static_cast<std::size_t>(p.channel)];
    const int program = std::clamp(p.program, 0, 127);
    tsf_channel_set_presetnumber(c, p.channel, program, p.channel == kDrumChannel);
    const float balanceDb = p.channel == kDrumChannel
                                ? tsf_balance::kKitDb[static_cast<std::size_t>(program / tsf_balance::kKitStep)]
                                : tsf_balance::kProgramDb[static_cast<std::size_t>(program)];
    tsf_channel_set_volume(c, p.channel, MidiGain(p.volume) * std::pow(10.0f, balanceDb / 20.0f));
    tsf_channel_set_pan(c, p.channel, static_cast<float>(std::clamp(p.pan, 0, 127)) / 127.0f);
    sends_[static_cast<std::size_t>(p.channel)] = static_cast<float>(std::clamp(p.reverb, 0, 127)) / 127.0f;
    chorusSends_[static_cast<std::size_t>(p.channel)] = static_cast<float>(std::clamp(p.chorus, 0, 127)) / 127.0f;
  }

  void NoteOn(int channel, int key, int velocity) override {
    if (tsf* c = At(channel)) tsf_channel_note_on(c, channel, key, MidiGain(velocity));
  }
  void NoteOff(int channel, int key) override {
    if (tsf* c = At(channel)) tsf_channel_note_off(c, channel, key);
  }
  void AllSoundsOff() override {
    for (int ch = 0; ch < kChannels; ++ch) tsf_channel_sounds_off_all(channels_[static_cast<std::size_t>(ch)], ch);
  }

  void Reset() override {
    // A cut voice still fades over 10 ms as it renders: render that away, then forget the
    // channels and empty the room.
    for (tsf* c : channels_) tsf_reset(c);
    for (int i = 0; i < tune::kScoreFlushFrames; i += kBlock)
      for (tsf* c : channels_) tsf_render_float(c, part_.data(), kBlock, 0);
    for (tsf* c : channels_) tsf_reset(c);
    sends_.fill(0.0f);
    chorusSends_.fill(0.0f);
    reverb_.Clear();
    chorus_.Clear();
  }

  void RenderBlock(float* out) override {
    std::fill(out, out + 2 * kBlock, 0.0f);
    send_.fill(0.0f);
    chorusSend_.fill(0.0f);
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
      tsf* c = channels_[ch];
      if (tsf_active_voice_count(c) == 0) continue;
      tsf_render_float(c, part_.data(), kBlock, 0);
      for (int i = 0; i < 2 * kBlock; ++i) out[i] += part_[static_cast<std::size_t>(i)];
      for (std::size_t i = 0; i < kBlock; ++i) {
        const float mono = (part_[2 * i] + part_[2 * i + 1]) * 0.5f;
        send_[i] += sends_[ch] * mono;
        chorusSend_[i] += chorusSends_[ch] * mono;
      }
    }
    reverb_.Process(send_.data(), out, kBlock);
    chorus_.Process(chorusSend_.data(), out, kBlock);
  }

 private:
  tsf* At(int channel) { return channel >= 0 && channel < kChannels ? channels_[static_cast<std::size_t>(channel)] : nullptr; }

  tsf* font_ = nullptr;
  std::array<tsf*, kChannels> channels_{};
  std::array<float, kChannels> sends_{}, chorusSends_{};
  RoomReverb reverb_;
  RoomChorus chorus_;
  std::array<float, kBlock * 2> part_{};
  std::array<float, kBlock> send_{}, chorusSend_{};
};

}  // namespace

std::unique_ptr<ScoreVoices> LoadTinyVoices(const std::string& path, int sampleRate, std::string* error) {
  auto voices = std::make_unique<TinyVoices>(sampleRate);
  if (!voices->Open(path, sampleRate, error)) return nullptr;
  return voices;
}

}  // namespace engine
