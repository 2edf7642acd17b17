// NullAudioDevice: plays nothing, keeps every source's state and moves playback with real time.
// Used by headless runs, tests, and by the desktop game when no sound device opens.
#pragma once
#include "platform/audio/audio_device.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  ~NullAudioDevice() override = default;
  const char* name() const override { return "null"; }
};

}  // namespace engine
