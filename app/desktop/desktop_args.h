// The desktop game's command line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "app/desktop/desktop_tuning.h"

namespace desktop {

struct Args {
  std::optional<std::string> dataDir;     ///< --data-dir: preferences, settings.txt, F12 screenshots
  std::optional<std::string> screenshot;  ///< --screenshot FILE: write a PNG after --frames N and exit
  int frames = 0;                          ///< --frames N (>= 1, with --screenshot)
  std::optional<std::string> script;      ///< --script FILE: headless script steps run before the frames
  std::optional<std::uint64_t> seed;      ///< --seed N: the shared random generator
  std::optional<std::string> font, fontBold, renderDriver;
  int width = tuning::kWindowWidth;        ///< --window WxH, window points
  int height = tuning::kWindowHeight;
  bool devKeys = false;                    ///< --dev-keys
  bool noVsync = false;                    ///< --no-vsync
  bool overlay = false;                    ///< --debug-overlay: start with the F1 overlay shown
};

/// The switches, or the reason they are wrong.
std::variant<Args, std::string> ParseArgs(int argc, char** argv);

inline constexpr const char* kUsage =
    "usage: brickshot [--data-dir DIR] [--dev-keys] [--seed N] [--window WxH] [--no-vsync]\n"
    "                 [--screenshot FILE --frames N [--script FILE]]\n"
    "                 [--debug-overlay] [--font PATH] [--font-bold PATH] [--render-driver NAME]\n";

}  // namespace desktop
