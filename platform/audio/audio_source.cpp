/*
 * Holds the play state of one voice and passes changes on to its device. Methods write the
 * source's own fields first and call the device hook last, so a backend that reads the source sees
 * the new state. Without a device the state still changes, but no hook runs.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_profile.h"
#include "platform/audio/audio_tuning.h"
#include "platform/core/check.h"

namespace engine {

AudioSource::AudioSource() : AudioSource(AudioDevice::Current()) {}

AudioSource::AudioSource(AudioDevice* device) {
  if (device) device->Attach(this);
}

AudioSource::~AudioSource() {
  if (device_) device_->Detach(this);
}

void AudioSource::SetDevice(AudioDevice* device) {
  audio_profile::Scope timed;
  if (device == device_) return;
  // Stop has to run before Detach, since it reports OnStop through `device_`, which Detach clears.
  Stop();
  if (device_) device_->Detach(this);
  if (device) device->Attach(this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  audio_profile::Scope timed;
  // Pointers are compared, not contents, so setting the same clip again does not interrupt it.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  audio_profile::Scope timed;
  volume = (volume > 0.0f) ? std::min(volume, 1.0f) : 0.0f;  // also turns NaN into 0
  if (volume == volume_) return;
  volume_ = volume;
  if (device_) device_->OnParamChanged(*this, SourceParam::Volume);
}

void AudioSource::SetPitch(float pitch) {
  audio_profile::Scope timed;
  // Tested before the clamp because std::clamp returns a NaN unchanged; an infinite pitch is
  // refused, not clamped, and the old pitch stays.
  if (!ENGINE_CHECK(std::isfinite(pitch) && pitch > 0.0f, "audio source pitch must be a positive number")) return;
  pitch = std::clamp(pitch, audio_tuning::kMinPitch, audio_tuning::kMaxPitch);
  if (pitch == pitch_) return;
  pitch_ = pitch;
  if (device_) device_->OnParamChanged(*this, SourceParam::Pitch);
}

void AudioSource::SetMute(bool mute) {
  audio_profile::Scope timed;
  if (mute == mute_) return;
  mute_ = mute;
  if (device_) device_->OnParamChanged(*this, SourceParam::Mute);
}

void AudioSource::SetLoop(bool loop) {
  audio_profile::Scope timed;
  if (loop == loop_) return;
  loop_ = loop;
  if (device_) device_->OnParamChanged(*this, SourceParam::Loop);
}

void AudioSource::Play() {
  audio_profile::Scope timed;
  if (!clip_) return;
  if (!device_ && AudioDevice::Current()) AudioDevice::Current()->Attach(this);
  state_ = State::Playing;
  time_ = 0.0;
  // A source already playing or paused gets OnStart with no OnStop before it, so a backend has to
  // take this as a restart.
  if (device_) device_->OnStart(*this);
}

void AudioSource::Pause() {
  audio_profile::Scope timed;
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (device_) device_->OnPause(*this);
}

void AudioSource::UnPause() {
  audio_profile::Scope timed;
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (device_) device_->OnResume(*this);
}

void AudioSource::Stop() {
  audio_profile::Scope timed;
  // Read before the state is overwritten, so a source that was already stopped does not send
  // OnStop again.
  bool wasActive = state_ != State::Stopped;
  state_ = State::Stopped;
  time_ = 0.0;
  if (wasActive && device_) device_->OnStop(*this);
}

}  // namespace engine
