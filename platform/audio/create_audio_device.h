// The one place that decides between real sound and silence.
#pragma once
#include <future>
#include <memory>

#include "platform/audio/audio_device.h"

namespace engine {

/// With `wantReal`, opens the SDL_mixer device and starts loading the SoundFont for the music
/// (FindSoundFont); without one it logs "Audio: no General MIDI SoundFont (looked for <paths>),
/// music is silent" and the music runs silent by the clock. When the device fails to open (a server with no sound card)
/// logs one line "Audio: no sound device (<reason>), running silent" and returns a
/// NullAudioDevice, so the game runs the same without sound. Without `wantReal`, returns a
/// NullAudioDevice and logs nothing. Does not make the device current.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool wantReal);

/// CreateAudioDevice(true) on a worker thread, so that a frame loop need not wait the tenth of a
/// second that opening the device, or failing to, can take. SDL wants its video on the main
/// thread, not its sound; the caller starts no other SDL subsystem until the future is ready.
std::future<std::unique_ptr<AudioDevice>> CreateAudioDeviceOnWorker();

}  // namespace engine
