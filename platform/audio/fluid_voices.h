// The desktop's backend: FluidSynth, with its reverb and chorus.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/score_voices.h"

namespace engine {

std::unique_ptr<ScoreVoices> LoadFluidVoices(const std::string& path, int sampleRate, std::string* error);

}  // namespace engine
