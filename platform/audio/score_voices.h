// ScoreVoices: the General MIDI synthesizer a ScoreSynth sends its notes to. ScoreSynth owns the
// timing, the master chain, the fades and the ceiling; a backend only sounds notes on channels
// and renders fixed blocks, so every backend plays a score through the same path. FluidSynth
// serves the desktop; TinySoundFont (one header, no threads) serves where FluidSynth is not built.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/score.h"

namespace engine {

enum class SynthBackend { FluidSynth, TinySoundFont };

/// "fluidsynth" or "tinysoundfont", as the tools and logs name them.
std::string_view BackendName(SynthBackend backend);
/// True when this build has the backend (FluidSynth is not built for the browser; TinySoundFont
/// only where its vendor archive was found).
bool BackendBuilt(SynthBackend backend);
/// The backend of that name, or nothing.
std::optional<SynthBackend> BackendNamed(std::string_view name);

class ScoreVoices {
 public:
  /// Frames every RenderBlock writes.
  static constexpr int kBlock = 64;

  virtual ~ScoreVoices() = default;
  /// Sets up a part's channel: program, volume, pan and effect sends.
  virtual void SetPart(const ScorePart& part) = 0;
  virtual void NoteOn(int channel, int key, int velocity) = 0;
  virtual void NoteOff(int channel, int key) = 0;
  /// Cuts every voice at once (no release).
  virtual void AllSoundsOff() = 0;
  /// Silences everything and puts the channels and effects back as loaded, so nothing of the last
  /// score sounds in, or changes, the next one.
  virtual void Reset() = 0;
  /// Writes kBlock interleaved stereo frames.
  virtual void RenderBlock(float* stereo) = 0;
};

/// The backend on `path`, or null with the reason in `error` (a missing or broken font, or a
/// backend this build leaves out).
std::unique_ptr<ScoreVoices> LoadVoices(SynthBackend backend, const std::string& path, int sampleRate, std::string* error);

}  // namespace engine
