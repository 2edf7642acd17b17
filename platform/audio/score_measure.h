// Renders scores on the synthesizer path the sound device plays and measures each one, a few at a
// time on their own synthesizers. A render is dropped as soon as it is measured, so ten long
// tracks need only a few of them in memory at once.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/music_analysis.h"
#include "platform/audio/score.h"
#include "platform/audio/score_voices.h"

namespace engine {

/// Called with each render before it is dropped (from the rendering thread, one at a time).
using RenderSink = std::function<void(std::size_t index, std::span<const float> stereo, int sampleRate)>;

/// The figures of every score, in order; empty with the reason in `error` when the SoundFont does
/// not load. Each score is rendered on a fresh synthesizer, so the figures do not depend on
/// `threads` or on the order. On the build's own backend unless `backend` names one.
std::vector<music_analysis::TrackFigures> RenderAndMeasure(const std::string& soundFont,
                                                           std::span<const std::shared_ptr<const Score>> scores, int threads,
                                                           std::string* error, const RenderSink& sink = {},
                                                           std::optional<SynthBackend> backend = std::nullopt);

}  // namespace engine
