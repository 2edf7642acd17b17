// music_report [--seconds S] [--soundfont PATH] [--wav DIR]
// Renders the first S seconds (20 by default) of every track offline, on the same synthesizer
// path the sound device plays, and prints one line per track: peak, RMS and integrated
// loudness, the longest gap, and whether the track's end joins its start without a click.
// Exits 1 when a track misses a target: peak below -1 dBFS, no gap over 0.5 s, loudness of all
// tracks within 3 dB, a clean join.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/music/tracks.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/score_synth.h"
#include "platform/audio/sound_font.h"
#include "platform/core/settings.h"

namespace {

constexpr double kPeakLimitDb = -1.0;
constexpr double kLongestGapSeconds = 0.5;
constexpr double kLoudnessSpreadDb = 3.0;
constexpr double kSeamSeconds = 0.02;  // frames on either side of the join that are compared

void WriteWav(const std::string& path, const std::vector<float>& stereo, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(stereo.size() * 2);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(static_cast<std::uint32_t>(rate)),
      u32(static_cast<std::uint32_t>(rate) * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
  for (float v : stereo)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::fmax(-1.f, std::fmin(1.f, v)) * 32767.f))));
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20.0;
  std::optional<std::string> wavDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--soundfont" && i + 1 < argc) engine::Settings::Set("soundfont", argv[++i]);
    else if (a == "--wav" && i + 1 < argc) wavDir = argv[++i];
    else {
      std::fprintf(stderr, "usage: music_report [--seconds S] [--soundfont PATH] [--wav DIR]\n");
      return 2;
    }
  }
  std::string looked, error;
  const std::optional<std::string> font = engine::FindSoundFont(&looked);
  if (!font) {
    std::fprintf(stderr, "music_report: no General MIDI SoundFont (looked for %s)\n", looked.c_str());
    return 1;
  }
  std::unique_ptr<engine::ScoreSynth> synth = engine::ScoreSynth::Load(*font, &error);
  if (!synth) {
    std::fprintf(stderr, "music_report: %s\n", error.c_str());
    return 1;
  }
  if (wavDir) std::filesystem::create_directories(*wavDir);
  const int rate = synth->sampleRate();
  std::printf("SoundFont %s, first %.0f s of each track\n", font->c_str(), seconds);
  std::printf("%-5s %-16s %6s %7s %10s %9s %9s %8s %11s\n", "track", "name", "tempo", "length", "peak dBFS", "RMS dBFS", "LUFS",
              "gap s", "join");
  bool ok = true;
  double lowest = 1e9, highest = -1e9;
  for (int t = 0; t < music::kTrackCount; ++t) {
    const auto score = music::TrackScore(t);
    const std::vector<float> whole = engine::RenderScore(*synth, score);
    const std::size_t head = std::min(whole.size(), static_cast<std::size_t>(seconds * rate) * 2);
    const std::span<const float> first(whole.data(), head);
    const double peak = engine::pcm::PeakDb(first), rms = engine::pcm::RmsDb(first);
    const double lufs = engine::pcm::Loudness(first, rate);
    const double gap = engine::pcm::LongestSilence(first, rate);
    // The end as the device plays it out, then the start again (what a replayed track sounds like).
    const std::size_t tailFrames = std::min<std::size_t>(whole.size() / 2, static_cast<std::size_t>(rate));
    const std::span<const float> tail(whole.data() + whole.size() - tailFrames * 2, tailFrames * 2);
    const engine::pcm::Seam seam = engine::pcm::MeasureSeam(tail, first, static_cast<int>(kSeamSeconds * rate));
    const bool trackOk = peak < kPeakLimitDb && gap <= kLongestGapSeconds && seam.clean();
    ok = ok && trackOk;
    lowest = std::min(lowest, lufs);
    highest = std::max(highest, lufs);
    char join[32];
    std::snprintf(join, sizeof join, "%s %.4f", seam.clean() ? "clean" : "CLICK", seam.joinStep);
    std::printf("%-5d %-16s %6.0f %6.1fs %10.2f %9.2f %9.2f %8.2f %11s%s\n", t, score->name.c_str(), score->tempo,
                score->seconds(), peak, rms, lufs, gap, join, trackOk ? "" : "  <- misses a target");
    if (wavDir) WriteWav(*wavDir + "/track" + std::to_string(t) + ".wav", whole, rate);
  }
  const double spread = highest - lowest;
  const bool loudOk = spread <= kLoudnessSpreadDb;
  std::printf("loudness spread %.2f dB (%.2f to %.2f LUFS)%s\n", spread, lowest, highest, loudOk ? "" : "  <- over 3 dB");
  ok = ok && loudOk;
  std::printf("%s\n", ok ? "all targets met" : "TARGETS MISSED");
  return ok ? 0 : 1;
}
