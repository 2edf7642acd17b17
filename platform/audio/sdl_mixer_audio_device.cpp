#include "platform/audio/sdl_mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_tuning.h"
#include "platform/audio/music_stream.h"
#include "platform/audio/resample.h"
#include "platform/core/shared_library.h"
#include "platform/core/log.h"
#include "platform/diagnostics/library_logs.h"

namespace engine {
namespace {
namespace tune = audio_tuning;
static_assert(tune::kMixChannels == 2, "the resampler writes stereo frames");
constexpr std::size_t kFrameBytes = 2 * sizeof(std::int16_t);

bool g_open = false;  // SDL_mixer has one output; a second device would share and then close it

// SDL_mixer's functions, loaded with the device's first opening (shared_library.h); the page's
// build has them linked in.
struct MixerCalls {
  decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
  decltype(&::Mix_CloseAudio) Mix_CloseAudio;
  decltype(&::Mix_FreeChunk) Mix_FreeChunk;
  decltype(&::Mix_HaltChannel) Mix_HaltChannel;
  decltype(&::Mix_HookMusic) Mix_HookMusic;
  decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice;
  decltype(&::Mix_Pause) Mix_Pause;
  decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed;
  decltype(&::Mix_Playing) Mix_Playing;
  decltype(&::Mix_QuickLoad_RAW) Mix_QuickLoad_RAW;
  decltype(&::Mix_Resume) Mix_Resume;
  decltype(&::Mix_Volume) Mix_Volume;
};
MixerCalls g_mix{};

bool LoadMixer(std::string* error) {
#ifdef __EMSCRIPTEN__
  (void)error;
  g_mix = {&::Mix_AllocateChannels, &::Mix_CloseAudio, &::Mix_FreeChunk, &::Mix_HaltChannel, &::Mix_HookMusic, &::Mix_OpenAudioDevice, &::Mix_Pause, &::Mix_PlayChannelTimed, &::Mix_Playing, &::Mix_QuickLoad_RAW, &::Mix_Resume, &::Mix_Volume};
  return true;
#else
  static const std::string failure = [] {
    SharedLibrary lib(BRICKSHOT_SDL_MIXER_SONAME);
    MixerCalls m{};
    lib.Find("Mix_AllocateChannels", &m.Mix_AllocateChannels);
    lib.Find("Mix_CloseAudio", &m.Mix_CloseAudio);
    lib.Find("Mix_FreeChunk", &m.Mix_FreeChunk);
    lib.Find("Mix_HaltChannel", &m.Mix_HaltChannel);
    lib.Find("Mix_HookMusic", &m.Mix_HookMusic);
    lib.Find("Mix_OpenAudioDevice", &m.Mix_OpenAudioDevice);
    lib.Find("Mix_Pause", &m.Mix_Pause);
    lib.Find("Mix_PlayChannelTimed", &m.Mix_PlayChannelTimed);
    lib.Find("Mix_Playing", &m.Mix_Playing);
    lib.Find("Mix_QuickLoad_RAW", &m.Mix_QuickLoad_RAW);
    lib.Find("Mix_Resume", &m.Mix_Resume);
    lib.Find("Mix_Volume", &m.Mix_Volume);
    if (lib.ok()) g_mix = m;
    return lib.error();
  }();
  if (error) *error = failure;
  return failure.empty();
#endif
}

int PitchStep(float pitch) { return std::max(1, static_cast<int>(std::lround(pitch / tune::kPitchQuantum))); }

int MixerVolume(const AudioSource& s) { return s.mute() ? 0 : static_cast<int>(std::lround(s.volume() * MIX_MAX_VOLUME)); }

float MusicVolume(const AudioSource& s) { return s.mute() ? 0.0f : s.volume(); }

bool IsScore(const AudioSource& s) { return s.clip() && s.clip()->score(); }

// SDL_mixer's music hook: the score is rendered on the audio thread, under the mixer's lock,
// before the effect channels are mixed on top.
void MixMusic(void* stream, Uint8* out, int bytes) {
  static_cast<MusicStream*>(stream)->Fill(reinterpret_cast<std::int16_t*>(out), bytes / static_cast<int>(kFrameBytes));
}

std::string ErrorText(const char* e) { return (e && *e) ? std::string(e) : std::string("unknown error"); }

// One resampled copy of a clip at one pitch step, in the device's format.
struct CachedChunk {
  std::uint64_t clipId = 0;
  int pitchStep = 0;
  std::vector<std::int16_t> pcm;
  Mix_Chunk* chunk = nullptr;  // refers to `pcm`, does not own it
  int users = 0;               // voices whose channel may be reading `pcm`
  std::uint64_t lastUse = 0;

  std::size_t frames() const { return pcm.size() / 2; }
  Uint8* bytes(std::size_t frame) { return reinterpret_cast<Uint8*>(pcm.data()) + frame * kFrameBytes; }
  ~CachedChunk() {
    if (chunk) g_mix.Mix_FreeChunk(chunk);  // frees only the header: QuickLoad chunks do not own data
  }
};

struct Voice {
  int channel = -1;
  CachedChunk* entry = nullptr;  // held until the channel is halted
  Mix_Chunk* tail = nullptr;     // the copy from a mid-clip position, into entry->pcm
};
}  // namespace

struct SdlMixerAudioDevice::Impl {
  std::vector<std::unique_ptr<CachedChunk>> cache;
  std::unordered_map<const AudioSource*, Voice> voices;
  std::vector<int> freeChannels;
  int channelCount = 0;
  std::uint64_t useClock = 0;
  bool reportedPlayFailure = false;
  MusicStream music{tune::kMixRate};
  AudioSource* musicSource = nullptr;  ///< the source the music stream plays for
  bool reportedFont = false;

  bool OwnsMusic(const AudioSource& s) const { return musicSource == &s; }
  void StopMusic() {
    music.Stop();
    musicSource = nullptr;
  }

  void AddChannels(int upTo) {
    int got = g_mix.Mix_AllocateChannels(upTo);
    for (int c = got - 1; c >= channelCount; --c) freeChannels.push_back(c);  // lowest first out
    channelCount = std::max(channelCount, got);
  }

  void Release(Voice& v) {
    if (v.channel >= 0) g_mix.Mix_HaltChannel(v.channel);  // after this the mixer no longer reads the chunk
    if (v.tail) g_mix.Mix_FreeChunk(v.tail);
    v.tail = nullptr;
    if (v.entry) --v.entry->users;
    v.entry = nullptr;
  }

  CachedChunk* Acquire(const AudioClip& clip, int step) {
    auto it =
        std::find_if(cache.begin(), cache.end(), [&](const auto& e) { return e->clipId == clip.id() && e->pitchStep == step; });
    CachedChunk* entry = nullptr;
    if (it != cache.end()) {
      entry = it->get();
    } else {
      auto made = std::make_unique<CachedChunk>();
      made->clipId = clip.id();
      made->pitchStep = step;
      made->pcm = ResampleToStereo(clip, tune::kMixRate, step * static_cast<double>(tune::kPitchQuantum));
      if (made->pcm.empty()) return nullptr;
      made->chunk = g_mix.Mix_QuickLoad_RAW(made->bytes(0), static_cast<Uint32>(made->pcm.size() * sizeof(std::int16_t)));
      if (!made->chunk) return nullptr;
      entry = made.get();
      cache.push_back(std::move(made));
    }
    ++entry->users;
    entry->lastUse = ++useClock;
    Evict();
    return entry;
  }

  void Evict() {
    while (cache.size() > tune::kChunkCacheLimit) {
      auto victim = cache.end();
      for (auto it = cache.begin(); it != cache.end(); ++it) {
        if ((*it)->users == 0 && (victim == cache.end() || (*it)->lastUse < (*victim)->lastUse)) victim = it;
      }
      if (victim == cache.end()) return;  // all in use: more sources than the limit
      cache.erase(victim);
    }
  }

  // Starts the source's sound `fromTime` seconds into its clip.
  void StartAt(AudioSource& s, double fromTime) {
    Voice& v = voices[&s];
    Release(v);
    if (v.channel < 0 || !s.clip()) return;
    int step = PitchStep(s.pitch());
    v.entry = Acquire(*s.clip(), step);
    if (!v.entry) return;  // an empty clip: the clock ends it
    double pitch = step * static_cast<double>(tune::kPitchQuantum);
    auto offset = static_cast<std::size_t>(std::max(fromTime, 0.0) / pitch * tune::kMixRate);
    Mix_Chunk* chunk = v.entry->chunk;
    int loops = s.loop() ? -1 : 0;
    if (offset > 0) {
      if (offset >= v.entry->frames()) return;  // nothing left; the next Advance ends or loops it
      // Play the rest once; a looping source goes on with the whole clip when it runs out.
      v.tail = g_mix.Mix_QuickLoad_RAW(v.entry->bytes(offset), static_cast<Uint32>((v.entry->frames() - offset) * kFrameBytes));
      if (!v.tail) return;
      chunk = v.tail;
      loops = 0;
    }
    g_mix.Mix_Volume(v.channel, MixerVolume(s));
    if (g_mix.Mix_PlayChannelTimed(v.channel, chunk, loops, -1) < 0 && !reportedPlayFailure) {
      reportedPlayFailure = true;  // once: a broken device would otherwise log every frame
      Log::Error("Audio: cannot play \"" + s.clip()->name() + "\" (" + ErrorText(Mix_GetError()) + ")");
    }
  }
};

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (g_open) return fail("a sound device is already open");
  if (std::string why; !LoadMixer(&why)) return fail(why);
  diagnostics::RouteLibraryLogs();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(ErrorText(SDL_GetError()));
  // No allowed changes: SDL converts to whatever the hardware wants, so our copies stay 44.1 kHz stereo.
  if (g_mix.Mix_OpenAudioDevice(tune::kMixRate, AUDIO_S16SYS, tune::kMixChannels, tune::kMixBufferFrames, nullptr, 0) != 0) {
    std::string why = ErrorText(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  g_open = true;
  auto impl = std::make_unique<Impl>();
  impl->AddChannels(tune::kInitialChannels);
  g_mix.Mix_HookMusic(MixMusic, &impl->music);
  return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  g_mix.Mix_HookMusic(nullptr, nullptr);  // under the mixer's lock: the stream is not called after this
  g_mix.Mix_HaltChannel(-1);
  for (auto& [source, voice] : impl_->voices) {
    if (voice.tail) g_mix.Mix_FreeChunk(voice.tail);
  }
  impl_->voices.clear();
  impl_->cache.clear();
  g_mix.Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

void SdlMixerAudioDevice::Prepare(const AudioClip& clip, float pitch) {
  if (CachedChunk* entry = impl_->Acquire(clip, PitchStep(pitch))) --entry->users;  // cached, not held
}

void SdlMixerAudioDevice::LoadSoundFont(const std::string& path) { impl_->music.LoadSoundFont(path); }

const MusicStream& SdlMixerAudioDevice::music() const { return impl_->music; }

std::size_t SdlMixerAudioDevice::cachedChunkCount() const { return impl_->cache.size(); }
int SdlMixerAudioDevice::allocatedChannels() const { return impl_->channelCount; }

bool SdlMixerAudioDevice::channelBusy(const AudioSource& source) const {
  auto it = impl_->voices.find(&source);
  return it != impl_->voices.end() && it->second.channel >= 0 && g_mix.Mix_Playing(it->second.channel) != 0;
}

void SdlMixerAudioDevice::OnAttach(AudioSource& source) {
  if (impl_->freeChannels.empty()) impl_->AddChannels(std::max(1, impl_->channelCount * 2));
  Voice v;
  if (!impl_->freeChannels.empty()) {
    v.channel = impl_->freeChannels.back();
    impl_->freeChannels.pop_back();
  }
  impl_->voices[&source] = v;
}

void SdlMixerAudioDevice::OnDetach(AudioSource& source) {
  if (impl_->OwnsMusic(source)) impl_->StopMusic();
  auto it = impl_->voices.find(&source);
  if (it == impl_->voices.end()) return;
  impl_->Release(it->second);
  if (it->second.channel >= 0) impl_->freeChannels.push_back(it->second.channel);
  impl_->voices.erase(it);
}

void SdlMixerAudioDevice::OnStart(AudioSource& source) {
  if (!IsScore(source)) {
    impl_->StartAt(source, source.time());
    return;
  }
  // One music stream: a second score source takes it over and the first one ends.
  if (impl_->musicSource && !impl_->OwnsMusic(source)) EndPlayback(*impl_->musicSource);
  impl_->musicSource = &source;
  impl_->music.SetVolume(MusicVolume(source));
  impl_->music.Play(source.clip()->score(), source.loop());
}

void SdlMixerAudioDevice::OnPause(AudioSource& source) {
  if (impl_->OwnsMusic(source)) {
    impl_->music.Pause();
    return;
  }
  Voice& v = impl_->voices[&source];
  if (v.entry) g_mix.Mix_Pause(v.channel);
}

void SdlMixerAudioDevice::OnResume(AudioSource& source) {
  if (impl_->OwnsMusic(source)) {
    impl_->music.Resume();
    return;
  }
  Voice& v = impl_->voices[&source];
  if (v.entry) {
    g_mix.Mix_Resume(v.channel);
  } else {
    impl_->StartAt(source, source.time());  // released while paused (pitch or loop changed)
  }
}

void SdlMixerAudioDevice::OnStop(AudioSource& source) {
  if (impl_->OwnsMusic(source)) impl_->StopMusic();
  impl_->Release(impl_->voices[&source]);
}

void SdlMixerAudioDevice::OnParamChanged(AudioSource& source, SourceParam param) {
  if (impl_->OwnsMusic(source)) {
    // A score plays at its own tempo: pitch does not apply to it.
    if (param == SourceParam::Volume || param == SourceParam::Mute) impl_->music.SetVolume(MusicVolume(source));
    if (param == SourceParam::Loop) impl_->music.SetLoop(source.loop());
    return;
  }
  Voice& v = impl_->voices[&source];
  switch (param) {
    case SourceParam::Volume:
    case SourceParam::Mute:
      if (v.channel >= 0) g_mix.Mix_Volume(v.channel, MixerVolume(source));
      return;
    case SourceParam::Pitch:
      if (v.entry && v.entry->pitchStep == PitchStep(source.pitch())) return;
      [[fallthrough]];
    case SourceParam::Loop:
      // The copy or the loop count of the running channel is wrong now: pick up where the clock is.
      if (source.isPlaying()) {
        impl_->StartAt(source, source.time());
      } else if (source.isPaused()) {
        impl_->Release(v);  // restarted at the held time on resume
      }
      return;
  }
}

void SdlMixerAudioDevice::OnAdvanced() {
  MusicStream& music = impl_->music;
  if (!impl_->reportedFont && music.fontState() == MusicStream::FontState::Failed) {
    impl_->reportedFont = true;
    Log::Warning("Audio: " + music.fontError() + ", music is silent");
  }
  if (AudioSource* m = impl_->musicSource; m && m->isPlaying() && music.ended()) {
    impl_->musicSource = nullptr;  // heard to its end before the clock said so
    EndPlayback(*m);
  }
  for (AudioSource* s : sources()) {
    if (!s->isPlaying() || impl_->OwnsMusic(*s)) continue;
    Voice& v = impl_->voices[s];
    if (v.channel < 0 || g_mix.Mix_Playing(v.channel) != 0) continue;
    // The channel ran out before (or about when) the clock said so: the real sound decides.
    if (s->loop()) {
      impl_->StartAt(*s, 0.0);
    } else {
      impl_->Release(v);
      EndPlayback(*s);
    }
  }
}

}  // namespace engine
