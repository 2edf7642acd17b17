/*
 * Turns the latest command into sound, one buffer at a time. The setters only edit command_ under
 * the mutex; Fill copies it once per buffer, then compares its generation with the one playing to
 * decide whether to fade, switch, loop, hold or render. The synthesizer crosses threads once, from
 * LoadNow through pendingSynth_ to synth_, and Fill alone uses it from then on. News travels back
 * through the atomics endedGeneration_ and firstSoundNs_.
 */
#include "platform/audio/music_stream.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

MusicStream::MusicStream(int sampleRate) : sampleRate_(sampleRate) {}

MusicStream::~MusicStream() {
  if (loader_.joinable()) loader_.join();
}

void MusicStream::LoadSoundFont(std::string path) {
  // The thread stays joinable until the destructor, so a second call returns here even after a
  // failed load.
  if (loader_.joinable() || fontState_.load() != FontState::None) return;
  fontState_ = FontState::Loading;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser build without threads: the font is in the page's memory already and loads here.
  LoadNow(path);
#else
  loader_ = std::thread([this, path = std::move(path)] { LoadNow(path); });
#endif
}

void MusicStream::LoadNow(const std::string& path) {
  std::string error;
  // Loaded before the lock is taken, so Fill never waits on the mutex for the length of a load.
  std::unique_ptr<ScoreSynth> synth = ScoreSynth::Load(path, &error, sampleRate_);
  std::lock_guard lock(mutex_);
  if (synth) {
    pendingSynth_ = std::move(synth);
    fontState_ = FontState::Ready;
  } else {
    fontError_ = error;
    fontState_ = FontState::Failed;
  }
}

MusicStream::FontState MusicStream::fontState() const { return fontState_.load(); }

std::string MusicStream::fontError() const {
  std::lock_guard lock(mutex_);
  return fontError_;
}

void MusicStream::Play(std::shared_ptr<const Score> score, bool loop) {
  std::lock_guard lock(mutex_);
  command_.score = std::move(score);
  // Fill compares generations, not score pointers, so playing the same score again still restarts
  // it.
  ++command_.generation;
  command_.paused = false;
  command_.loop = loop;
}

void MusicStream::Pause() {
  std::lock_guard lock(mutex_);
  command_.paused = true;
}

void MusicStream::Resume() {
  std::lock_guard lock(mutex_);
  command_.paused = false;
}

void MusicStream::Stop() {
  std::lock_guard lock(mutex_);
  command_.score.reset();
  ++command_.generation;
  command_.paused = false;
}

void MusicStream::SetVolume(float volume) {
  std::lock_guard lock(mutex_);
  command_.volume = std::clamp(volume, 0.0f, 1.0f);
}

void MusicStream::SetLoop(bool loop) {
  std::lock_guard lock(mutex_);
  command_.loop = loop;
}

bool MusicStream::ended() const {
  std::lock_guard lock(mutex_);
  // An end recorded for an earlier Play carries an older generation and does not count for this
  // one.
  return command_.score && !command_.loop && endedGeneration_.load() == command_.generation;
}

std::chrono::steady_clock::time_point MusicStream::firstSoundAt() const {
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(firstSoundNs_.load()));
}

void MusicStream::Fill(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  Command c;
  {
    std::lock_guard lock(mutex_);
    if (!synth_ && pendingSynth_) synth_ = std::move(pendingSynth_);
    c = command_;
  }
  std::fill(out, out + 2 * frames, std::int16_t{0});
  if (!synth_) return;  // no font (yet): silence, and the score waits for it
  if (scratch_.size() < static_cast<std::size_t>(frames) * 2) scratch_.resize(static_cast<std::size_t>(frames) * 2);
  float* buf = scratch_.data();

  float from = gain_, to = c.paused ? 0.0f : c.volume;
  if (c.generation != playingGeneration_) {
    // The generation stays unmatched during this fade; the next buffer finds gain_ at 0 and takes
    // the other branch, so a switch costs one buffer.
    if (sounding_ && gain_ > 0.0f && !synth_->finished()) {
      to = 0.0f;  // let the old score out over this buffer; the new one starts with the next
    } else {
      playingGeneration_ = c.generation;
      if (c.score) synth_->Start(c.score);
      else synth_->Stop();
      sounding_ = c.score != nullptr;
      from = to;  // a score fades itself in from its first frame
    }
  }
  if (sounding_ && synth_->finished()) {
    if (c.loop && c.score) {
      synth_->Start(c.score);
    } else {
      endedGeneration_ = playingGeneration_;
      sounding_ = false;
    }
  }
  if (!sounding_) {
    gain_ = 0.0f;
    return;
  }
  // The buffer in which a pause arrives still renders, ramping down to 0; only the following ones
  // stop here.
  if (c.paused && from == 0.0f) return;  // held: the score does not move on while paused

  synth_->Render(buf, frames);
  bool audible = false;
  for (int i = 0; i < frames; ++i) {
    // With 4 frames from 0 to 1 the gains are 0.25, 0.5, 0.75 and 1: the last frame lands on the
    // target, where the next buffer's ramp begins.
    const float g = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
    for (int ch = 0; ch < 2; ++ch) {
      const float v = std::clamp(buf[2 * i + ch] * g, -1.0f, 1.0f);
      audible = audible || std::abs(v) > audio_tuning::kAudibleLevel;
      out[2 * i + ch] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
  }
  gain_ = to;
  // Zero means not yet set, so only the first audible buffer is stamped.
  if (audible && firstSoundNs_.load(std::memory_order_relaxed) == 0) firstSoundNs_ = NowNs();
}

}  // namespace engine
