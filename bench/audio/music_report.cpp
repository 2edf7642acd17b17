// music_report [--soundfont PATH] [--synth fluidsynth|tinysoundfont] [--wav DIR] [--jobs N]
// Renders every track whole, offline, on the synthesizer path the sound device plays, and prints
// one line per track (length, peak, loudness, the longest gap with the restart included,
// brightness, DC offset, the join of its end to its start, each reprise's chroma similarity to
// its first statement), then the groove and chroma similarity of every pair of tracks. --synth
// picks the backend (the build's own by default), so the two can be set side by side.
// Exits 1 when the soundtrack misses a target of game/audio/music/soundtrack_targets.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/music/soundtrack_targets.h"
#include "game/audio/music/tracks.h"
#include "platform/audio/music_analysis.h"
#include "platform/audio/score_measure.h"
#include "platform/audio/score_synth.h"
#include "platform/audio/sound_font.h"
#include "platform/core/settings.h"

namespace {
namespace tg = music::targets;
namespace ma = engine::music_analysis;
// The loudness the tracks are balanced to: each line says by how much its gain would move it
// there (the levels are tuned in tracks.cpp by that figure).
constexpr double kBalanceLufs = -17.0;

void WriteWav(const std::string& path, std::span<const float> stereo, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(stereo.size() * 2);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(static_cast<std::uint32_t>(rate)),
      u32(static_cast<std::uint32_t>(rate) * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
  for (float v : stereo)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::fmax(-1.f, std::fmin(1.f, v)) * 32767.f))));
}

void Matrix(const char* title, const std::vector<ma::TrackFigures>& f, double limit,
            double (*similarity)(const ma::TrackFigures&, const ma::TrackFigures&), bool& ok) {
  std::printf("\n%s (limit %.2f between tracks; * over it)\n      ", title, limit);
  for (std::size_t j = 0; j < f.size(); ++j) std::printf("%7zu", j);
  std::printf("\n");
  for (std::size_t i = 0; i < f.size(); ++i) {
    std::printf("%5zu ", i);
    for (std::size_t j = 0; j < f.size(); ++j) {
      if (i == j) {
        std::printf("%7s", "- ");
        continue;
      }
      const double s = similarity(f[i], f[j]);
      const bool over = limit > 0 && s > limit;
      ok = ok && !over;
      std::printf("%6.2f%s", s, over ? "*" : " ");
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> wavDir;
  int jobs = 4;
  engine::SynthBackend backend = engine::DefaultSynthBackend();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--soundfont" && i + 1 < argc) engine::Settings::Set("soundfont", argv[++i]);
    else if (a == "--wav" && i + 1 < argc) wavDir = argv[++i];
    else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--synth" && i + 1 < argc && engine::BackendNamed(argv[i + 1])) backend = *engine::BackendNamed(argv[++i]);
    else {
      std::fprintf(stderr, "usage: music_report [--soundfont PATH] [--synth fluidsynth|tinysoundfont] [--wav DIR] [--jobs N]\n");
      return 2;
    }
  }
  std::string looked, error;
  const std::optional<std::string> font = engine::FindSoundFont(&looked);
  if (!font) {
    std::fprintf(stderr, "music_report: no General MIDI SoundFont (looked for %s)\n", looked.c_str());
    return 1;
  }
  if (wavDir) std::filesystem::create_directories(*wavDir);
  std::vector<std::shared_ptr<const engine::Score>> scores;
  for (int t = 0; t < music::kTrackCount; ++t) scores.push_back(music::TrackScore(t));
  const std::vector<ma::TrackFigures> f = engine::RenderAndMeasure(
      *font, scores, jobs, &error, [&](std::size_t i, std::span<const float> pcm, int rate) {
        if (wavDir) WriteWav(*wavDir + "/track" + std::to_string(i) + ".wav", pcm, rate);
      }, backend);
  if (f.empty()) {
    std::fprintf(stderr, "music_report: %s\n", error.c_str());
    return 1;
  }
  std::printf("SoundFont %s on %s, every track whole\n", font->c_str(), std::string(engine::BackendName(backend)).c_str());
  std::printf("%-5s %-15s %5s %7s %6s %7s %5s %8s %6s %6s %7s %6s %6s  %s\n", "track", "name", "tempo", "length", "peak", "LUFS",
              "gap s", "centre", ">5k %", "<60 %", "DC", "join", "to -17", "reprise chroma");
  bool ok = true;
  double lowest = 1e9, highest = -1e9;
  for (std::size_t t = 0; t < f.size(); ++t) {
    const ma::TrackFigures& x = f[t];
    bool trackOk = x.peakDb < tg::kPeakDb && x.longestGap <= tg::kLongestGapSeconds && x.join.clean() && x.dcOffset <= tg::kDcOffset;
    if (static_cast<int>(t) < music::kLevelTracks) trackOk = trackOk && x.seconds >= tg::kLevelTrackSeconds;
    std::string reprises;
    for (const ma::Reprise& r : x.reprises) {
      char one[64];
      std::snprintf(one, sizeof one, "%s%s %.2f%s", reprises.empty() ? "" : ", ", r.name.c_str(), r.chroma,
                    r.chroma > tg::kRepriseChroma ? "*" : "");
      reprises += one;
      trackOk = trackOk && r.chroma <= tg::kRepriseChroma;
    }
    ok = ok && trackOk;
    lowest = std::min(lowest, x.lufs);
    highest = std::max(highest, x.lufs);
    std::printf("%-5zu %-15s %5.0f %6.1fs %6.2f %7.2f %5.2f %6.0fHz %6.1f %6.1f %7.5f %6s  x%4.2f  %s%s\n", t, x.name.c_str(), x.tempo,
                x.seconds, x.peakDb, x.lufs, x.longestGap, x.spectrum.centroidHz, 100 * x.spectrum.shareAbove5k,
                100 * x.spectrum.shareBelow60, x.dcOffset, x.join.clean() ? "clean" : "CLICK", std::pow(10.0, (kBalanceLufs - x.lufs) / 20.0), reprises.c_str(),
                trackOk ? "" : "  <- misses a target");
  }
  const double spread = highest - lowest;
  const bool loudOk = spread <= tg::kLoudnessSpreadDb;
  std::printf("loudness spread %.2f dB (%.2f to %.2f LUFS)%s\n", spread, lowest, highest, loudOk ? "" : "  <- over the target");
  ok = ok && loudOk;
  Matrix("groove correlation", f, tg::kGrooveCorrelation,
         [](const ma::TrackFigures& a, const ma::TrackFigures& b) { return ma::Correlation(a.groove, b.groove); }, ok);
  Matrix("chroma similarity of the whole tracks", f, 0,
         [](const ma::TrackFigures& a, const ma::TrackFigures& b) { return ma::Similarity(a.profile, b.profile); }, ok);
  std::printf("\n%s\n", ok ? "all targets met" : "TARGETS MISSED");
  return ok ? 0 : 1;
}
