#include "platform/audio/score_measure.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/audio/score_synth.h"

namespace engine {

std::vector<music_analysis::TrackFigures> RenderAndMeasure(const std::string& soundFont,
                                                           std::span<const std::shared_ptr<const Score>> scores, int threads,
                                                           std::string* error, const RenderSink& sink,
                                                           std::optional<SynthBackend> backend) {
  const int workers = std::clamp(threads, 1, std::max(static_cast<int>(scores.size()), 1));
  // A synthesizer of its own for every score: the chorus and the reverb's modulation run on from
  // one score into the next, and a measurement must not depend on what was rendered before it.
  std::vector<std::unique_ptr<ScoreSynth>> synths;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    synths.push_back(ScoreSynth::Load(backend.value_or(DefaultSynthBackend()), soundFont, error));
    if (!synths.back()) return {};
  }
  std::vector<music_analysis::TrackFigures> figures(scores.size());
  std::atomic<std::size_t> next{0};
  std::mutex sinkMutex;
  auto work = [&] {
    for (std::size_t i; (i = next++) < scores.size();) {
      if (!scores[i]) continue;
      ScoreSynth& synth = *synths[i];
      const std::vector<float> pcm = RenderScore(synth, scores[i]);
      figures[i] = music_analysis::MeasureTrack(*scores[i], pcm, synth.sampleRate());
      if (sink) {
        std::lock_guard lock(sinkMutex);
        sink(i, pcm, synth.sampleRate());
      }
      synths[i].reset();
    }
  };
  std::vector<std::thread> pool;
  for (int i = 1; i < workers; ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return figures;
}

}  // namespace engine
