/*
 * Tries the SDL_mixer device first and falls back to the null device, so the caller gets a device
 * either way. A missing SoundFont does not count as failure: the opened device is still returned.
 */
#include "platform/audio/create_audio_device.h"

#include <SDL2/SDL.h>

#include <optional>
#include <string>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_mixer_audio_device.h"
#include "platform/audio/sound_font.h"
#include "platform/core/log.h"

namespace engine {

std::unique_ptr<AudioDevice> CreateAudioDevice(bool wantReal) {
  if (wantReal) {
    std::string error;
    if (auto device = SdlMixerAudioDevice::Open(&error)) {
      std::string looked;
      if (std::optional<std::string> font = FindSoundFont(&looked)) {
        device->LoadSoundFont(*font);
      } else {
        Log::Warning("Audio: no General MIDI SoundFont (looked for " + looked + "), music is silent");
      }
      return device;
    }
    Log::Warning("Audio: no sound device (" + error + "), running silent");
  }
  return std::make_unique<NullAudioDevice>();
}

std::future<std::unique_ptr<AudioDevice>> CreateAudioDeviceOnWorker() {
  // The async policy forces a real thread. The returned future waits for it in its destructor, so
  // dropping the future early blocks.
  return std::async(std::launch::async, [] {
    std::unique_ptr<AudioDevice> device = CreateAudioDevice(true);
    // SDL keeps its error text per thread and frees it only for threads it made itself.
    SDL_TLSCleanup();
    return device;
  });
}

}  // namespace engine
