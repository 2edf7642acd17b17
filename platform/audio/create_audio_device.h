// The one place that decides between real sound and silence.
#pragma once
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

}  // namespace engine
