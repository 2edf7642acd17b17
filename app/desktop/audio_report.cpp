/*
 * Gathers the audio time of real-time frames and writes the totals as JSON at the end of a run.
 * FrameDone and Discard both take from the same engine::audio_profile counter, so one of them has
 * to follow every frame, or its time would fall into the next figure. FirstFrameDrawn must come
 * before Write, which measures the first note from it.
 */
#include "app/desktop/audio_report.h"

#include <algorithm>
#include <cstdio>

#include "app/desktop/desktop_tuning.h"
#include "platform/audio/audio_profile.h"
#include "platform/audio/audio_tuning.h"
#include "platform/audio/music_stream.h"
#include "platform/audio/sdl_mixer_audio_device.h"
#include "platform/core/log.h"

namespace desktop {

void AudioReport::FrameDone() {
  const double ms = engine::audio_profile::TakeSeconds() * 1000.0;
  ++frames_;
  totalMs_ += ms;
  worstMs_ = std::max(worstMs_, ms);
  if (ms > tuning::kAudioBudgetMs) ++framesOverBudget_;
}

void AudioReport::Discard() { engine::audio_profile::TakeSeconds(); }

void AudioReport::FirstFrameDrawn() { firstFrame_ = std::chrono::steady_clock::now(); }

bool AudioReport::Write(const std::string& path, const engine::AudioDevice& device, double runSeconds) const {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // The music's first audible sample, as handed to the device; it is heard one device buffer later.
  double firstNoteMs = -1;
  const auto* sdl = dynamic_cast<const engine::SdlMixerAudioDevice*>(&device);
  // Another device, or music that has not sounded yet (a zero time point), leaves the figure at
  // -1.
  if (sdl && sdl->music().firstSoundAt().time_since_epoch().count() != 0) {
    // The 1000.0 makes this a floating-point division: 500 frames at 50000 a second would be 10
    // ms.
    const double bufferMs = 1000.0 * engine::audio_tuning::kMixBufferFrames / engine::audio_tuning::kMixRate;
    firstNoteMs = std::chrono::duration<double, std::milli>(sdl->music().firstSoundAt() - firstFrame_).count() + bufferMs;
  }
  std::fprintf(f,
               "{\"sound\":\"%s\",\"seconds\":%.1f,\"frames\":%lld,\"audioWorstMs\":%.4f,\"audioMeanMs\":%.4f,"
               "\"framesOver1ms\":%lld,\"firstNoteAfterFirstFrameMs\":%.1f,\"trackChanges\":%zu,\"fadesIntoGame\":%zu}\n",
               device.name(), runSeconds, frames_, worstMs_, frames_ ? totalMs_ / static_cast<double>(frames_) : 0.0,
               framesOverBudget_, firstNoteMs, engine::Log::Count("Next music"), engine::Log::Count("Game"));
  // The text may still be buffered until here, so a full disk can first show when the file closes.
  return std::fclose(f) == 0;
}

}  // namespace desktop
