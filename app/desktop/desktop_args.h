// The desktop game's command line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/desktop/desktop_tuning.h"

namespace desktop {

struct Args {
  std::optional<std::string> dataDir;     ///< --data-dir: preferences, settings.txt, F12 screenshots
  std::optional<std::string> screenshot;  ///< --screenshot FILE: write a PNG after --frames N and exit
  int frames = 0;                         ///< --frames N (>= 1, with --screenshot)
  std::optional<std::string> script;      ///< --script FILE: headless script steps run before the frames
  std::optional<std::uint64_t> seed;      ///< --seed N: the shared random generator
  std::optional<std::string> font, fontBold, renderDriver;
  int width = tuning::kWindowWidth;  ///< --window WxH, window points
  int height = tuning::kWindowHeight;
  bool devKeys = false;                    ///< --dev-keys
  bool noVsync = false;                    ///< --no-vsync
  bool overlay = false;                    ///< --debug-overlay: start with the F1 overlay shown
  std::optional<std::string> audioReport;  ///< --audio-report FILE: the run's sound figures, written at exit
  double runSeconds = 0;                   ///< --run-seconds S: close the window after S seconds (0: never)
  std::optional<std::string> frameLog;     ///< --frame-log FILE: one line of timings per frame
  std::optional<std::string> record;       ///< --record FILE: every frame's step and input event, for --replay
  std::optional<std::string> dump;         ///< --dump-state FILE: the game's state as JSON when the window closes
  bool autoplay = false;                   ///< --autoplay: a bot plays in real time after the script
  bool verbose = false;                    ///< --verbose: information lines on the console too
};

/// Reads the switches of `brickshot` into `args`. nullopt: go on; otherwise the exit code after
/// --help or --version (0) or a wrong switch (2).
std::optional<int> ParseCommandLine(int argc, char** argv, Args* args);

}  // namespace desktop
