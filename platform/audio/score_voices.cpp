/*
 * Maps a backend choice to its name, to whether it was compiled in, and to a loaded synthesizer.
 * Each build macro gates a backend's include together with its branches, so a build without that
 * backend never refers to its loader.
 */
#include "platform/audio/score_voices.h"

#ifdef BRICKSHOT_HAS_FLUIDSYNTH
#include "platform/audio/fluid_voices.h"
#endif
#ifdef BRICKSHOT_HAS_TINYSOUNDFONT
#include "platform/audio/tsf_voices.h"
#endif

namespace engine {

std::string_view BackendName(SynthBackend backend) {
  return backend == SynthBackend::FluidSynth ? "fluidsynth" : "tinysoundfont";
}

bool BackendBuilt(SynthBackend backend) {
#ifdef BRICKSHOT_HAS_FLUIDSYNTH
  if (backend == SynthBackend::FluidSynth) return true;
#endif
#ifdef BRICKSHOT_HAS_TINYSOUNDFONT
  if (backend == SynthBackend::TinySoundFont) return true;
#endif
  (void)backend;
  return false;
}

// Matches exactly, case included, against BackendName, so both directions share one spelling.
std::optional<SynthBackend> BackendNamed(std::string_view name) {
  for (SynthBackend b : {SynthBackend::FluidSynth, SynthBackend::TinySoundFont})
    if (name == BackendName(b)) return b;
  return std::nullopt;
}

std::unique_ptr<ScoreVoices> LoadVoices(SynthBackend backend, const std::string& path, int sampleRate, std::string* error) {
  switch (backend) {
    case SynthBackend::FluidSynth:
#ifdef BRICKSHOT_HAS_FLUIDSYNTH
      return LoadFluidVoices(path, sampleRate, error);
#else
      break;
#endif
    case SynthBackend::TinySoundFont:
#ifdef BRICKSHOT_HAS_TINYSOUNDFONT
      return LoadTinyVoices(path, sampleRate, error);
#else
      break;
#endif
  }
  // Reached when the chosen backend was compiled out: its case breaks to here instead of falling
  // back to the other one.
  if (error) *error = std::string(BackendName(backend)) + " is not in this build";
  return nullptr;
}

}  // namespace engine
