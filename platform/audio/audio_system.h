// Advances the current audio device with real time once per frame, so playback (and the null
// device's notion of it) follows the wall clock whatever the time scale.
#pragma once
#include "platform/audio/audio_device.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {
class AudioSystem : public System {
 public:
  void EndFrame() override {
    if (AudioDevice* d = AudioDevice::Current()) d->Advance(Time::unscaledDeltaTime());
  }
};
}  // namespace engine
