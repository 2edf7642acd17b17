/*
 * Keeps the list of attached sources and advances their playback clocks, while backends make the
 * sound through the hooks.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_profile.h"
#include "platform/audio/audio_source.h"

namespace engine {
namespace {
AudioDevice*& CurrentSlot() {
  static AudioDevice* current = nullptr;
  return current;
}
}  // namespace

AudioDevice::~AudioDevice() {
  // The backend part is already gone, so no hooks: just leave the sources stopped and unattached.
  for (AudioSource* s : sources_) {
    s->device_ = nullptr;
    s->state_ = AudioSource::State::Stopped;
    s->time_ = 0.0;
  }
  // A device that has already been replaced must not clear its successor.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

AudioDevice* AudioDevice::Current() { return CurrentSlot(); }
void AudioDevice::SetCurrent(AudioDevice* device) { CurrentSlot() = device; }

void AudioDevice::Advance(double realDt) {
  // Written as a negation so that NaN is rejected too.
  if (!(realDt > 0.0)) return;
  audio_profile::Scope timed;
  for (AudioSource* s : sources_) {
    if (!s->isPlaying()) continue;
    double length = s->clip_ ? s->clip_->length() : 0.0;
    s->time_ += realDt * s->pitch_;
    if (s->time_ < length) continue;
    if (s->loop_ && length > 0.0) {
      // A 10 s clip at 9.9 s, stepped 0.1 s at pitch 2, reaches 10.1 and wraps to 0.1. The length
      // test above keeps a source with no clip from dividing by zero; it stops instead, even when
      // looping.
      s->time_ = std::fmod(s->time_, length);
    } else {
      EndPlayback(*s);
    }
  }
  OnAdvanced();
}

void AudioDevice::MoveSourcesTo(AudioDevice& to) {
  if (&to == this) return;
  const std::vector<AudioSource*> moving = sources_;  // SetDevice detaches from this list
  for (AudioSource* s : moving) {
    const AudioSource::State was = s->state_;
    s->SetDevice(&to);
    if (was == AudioSource::State::Stopped) continue;
    s->Play();
    // Play comes first so that the new device has a started sound to hold.
    if (was == AudioSource::State::Paused) s->Pause();
  }
}

void AudioDevice::EndPlayback(AudioSource& source) {
  source.state_ = AudioSource::State::Stopped;
  source.time_ = 0.0;
}

void AudioDevice::Attach(AudioSource* source) {
  sources_.push_back(source);
  source->device_ = this;
  OnAttach(*source);
}

void AudioDevice::Detach(AudioSource* source) {
  // The hook runs while the source is still listed and still points to this device.
  OnDetach(*source);
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
  source->device_ = nullptr;
}

}  // namespace engine
