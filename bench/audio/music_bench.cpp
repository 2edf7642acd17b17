// What the music costs the sound device's thread, against its budget of one device buffer
// (512 frames, 11.6 ms) per call: rendering a buffer of each track, and starting a track (the
// previous one's voices rendered away first), on each synthesizer the build has (the second
// argument: 0 FluidSynth, 1 TinySoundFont). And what composing the ten tracks costs the game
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

constexpr engine::SynthBackend kBackends[] = {engine::SynthBackend::FluidSynth, engine::SynthBackend::TinySoundFont};

engine::ScoreSynth* Synth(benchmark::State& state, std::int64_t backend) {
  static std::unique_ptr<engine::ScoreSynth> synths[2];
  static std::string errors[2];
  auto& synth = synths[backend];
  if (!synth && errors[backend].empty()) {
    const auto font = engine::FindSoundFont();
    if (font) synth = engine::ScoreSynth::Load(kBackends[backend], *font, &errors[backend]);
    else errors[backend] = "no General MIDI SoundFont installed";
  }
  if (!synth) state.SkipWithError(errors[backend].c_str());
  return synth.get();
}

// One device buffer of track N, averaged over the track's first 20 s (restarted when it ends).
void BM_RenderBuffer(benchmark::State& state) {
  engine::ScoreSynth* synth = Synth(state, state.range(1));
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
  state.SetLabel(std::string(music::Plan(track).name) + " on " + std::string(engine::BackendName(kBackends[state.range(1)])));
}
BENCHMARK(BM_RenderBuffer)->ArgsProduct({benchmark::CreateDenseRange(0, music::kTrackCount - 1, 1), {0, 1}})->Unit(benchmark::kMicrosecond);

// A track change as the device's thread makes it: the old voices rendered away, the new
// instruments set up, the first buffer.
void BM_StartTrack(benchmark::State& state) {
  engine::ScoreSynth* synth = Synth(state, state.range(0));
  if (!synth) return;
  std::vector<float> buf(static_cast<std::size_t>(engine::audio_tuning::kMixBufferFrames) * 2);
  int track = 0;
  for (auto _ : state) {
    synth->Start(music::TrackScore(track));
    synth->Render(buf.data(), engine::audio_tuning::kMixBufferFrames);
    track = (track + 1) % music::kTrackCount;
  }
}
BENCHMARK(BM_StartTrack)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_ComposeAllTracks(benchmark::State& state) {
  for (auto _ : state) {
    for (int t = 0; t < music::kTrackCount; ++t) benchmark::DoNotOptimize(music::Compose(music::Plan(t)));
  }
}
BENCHMARK(BM_ComposeAllTracks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
