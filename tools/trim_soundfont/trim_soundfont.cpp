// brickshot-trim-soundfont IN OUT
// Writes the SoundFont IN cut down to the presets the soundtrack plays (each part's program, and
// on the drum channel its kit and the standard kit a missing one falls back to) for the browser
// build to ship, and prints what it kept.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/audio/music/tracks.h"
#include "platform/audio/sound_font_trim.h"

namespace {
constexpr int kDrumChannel = 9, kDrumBank = 128;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: brickshot-trim-soundfont IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "brickshot-trim-soundfont: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<engine::PresetId> keep{{kDrumBank, 0}};
  for (int t = 0; t < music::kTrackCount; ++t)
    for (const engine::ScorePart& p : music::TrackScore(t)->parts) {
      const engine::PresetId id{p.channel == kDrumChannel ? kDrumBank : 0, p.program};
      if (std::find(keep.begin(), keep.end(), id) == keep.end()) keep.push_back(id);
    }
  std::string error;
  const auto trimmed = engine::TrimSoundFont(font, keep, &error);
  if (!trimmed) {
    std::fprintf(stderr, "brickshot-trim-soundfont: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(trimmed->data()), static_cast<std::streamsize>(trimmed->size()));
  if (!out) {
    std::fprintf(stderr, "brickshot-trim-soundfont: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu presets asked for; %zu bytes of %zu\n", keep.size(), trimmed->size(), font.size());
  return 0;
}
