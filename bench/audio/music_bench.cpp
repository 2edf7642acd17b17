// What the music costs the sound device's thread, against its budget of one device buffer
// (512 frames, 11.6 ms) per call: rendering a buffer of each track, and starting a track (the
// previous one's voices rendered away first). And what composing the ten tracks costs the game
// at its first scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/audio/music/composer.h"
#include "game/audio/music/tracks.h"
#include "platform/audio/audio_tuning.h"
#include "platform/audio/score_synth.h"
#include "platform/audio/sound_font.h"

namespace {

engine::ScoreSynth* Synth(benchmark::State& state) {
  static std::unique_ptr<engine::ScoreSynth> synth = [] {
    std::string error;
    const auto font = engine::FindSoundFont();
    return font ? engine::ScoreSynth::Load(*font, &error) : nullptr;
  }();
  if (!synth) state.SkipWithError("no General MIDI SoundFont installed");
  return synth.get();
}

// One device buffer of track N, averaged over the track's first 20 s (restarted when it ends).
void BM_RenderBuffer(benchmark::State& state) {
  engine::ScoreSynth* synth = Synth(state);
  if (!synth) return;
  const int track = static_cast<int>(state.range(0));
  const int frames = engine::audio_tuning::kMixBufferFrames;
  std::vector<float> buf(static_cast<std::size_t>(frames) * 2);
  const std::int64_t limit = 20LL * synth->sampleRate();
  synth->Start(music::TrackScore(track));
  for (auto _ : state) {
    synth->Render(buf.data(), frames);
    benchmark::DoNotOptimize(buf.data());
    if (synth->finished() || synth->position() >= limit) {
      state.PauseTiming();
      synth->Start(music::TrackScore(track));
      state.ResumeTiming();
    }
  }
  state.SetLabel(music::Plan(track).name);
}
BENCHMARK(BM_RenderBuffer)->DenseRange(0, music::kTrackCount - 1)->Unit(benchmark::kMicrosecond);

// A track change as the device's thread makes it: the old voices rendered away, the new
// instruments set up, the first buffer.
void BM_StartTrack(benchmark::State& state) {
  engine::ScoreSynth* synth = Synth(state);
  if (!synth) return;
  std::vector<float> buf(static_cast<std::size_t>(engine::audio_tuning::kMixBufferFrames) * 2);
  int track = 0;
  for (auto _ : state) {
    synth->Start(music::TrackScore(track));
    synth->Render(buf.data(), engine::audio_tuning::kMixBufferFrames);
    track = (track + 1) % music::kTrackCount;
  }
}
BENCHMARK(BM_StartTrack)->Unit(benchmark::kMicrosecond);

void BM_ComposeAllTracks(benchmark::State& state) {
  for (auto _ : state) {
    for (int t = 0; t < music::kTrackCount; ++t) benchmark::DoNotOptimize(music::Compose(music::Plan(t)));
  }
}
BENCHMARK(BM_ComposeAllTracks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
