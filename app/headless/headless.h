// The headless runs: the real game with no window and no sound device, a fixed frame step, a
// seeded generator and scripted input; tests, bots and bug reports use it.
//   brickshot --headless [--data-dir DIR] [--seed N] [--script FILE] [--dump-state FILE]
//                        [--dev-keys] [--demo] [--replay FILE] [--verbose]
// Without --data-dir the preferences live in memory and are gone at exit. Exit codes: 0 done,
// 1 a step that could not be carried out or a file that could not be read or written, 2 a wrong
// command line or a malformed script line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace headless {

struct Args {
  std::optional<std::string> dataDir;  ///< --data-dir: preferences and settings; none: in memory
  std::optional<std::string> script;   ///< --script FILE
  std::optional<std::string> dump;     ///< --dump-state FILE
  std::uint64_t seed = 1;              ///< --seed N
  bool devKeys = false;                ///< --dev-keys
  bool demo = false;                   ///< --demo: random shots after the script
  std::optional<std::string> replay;   ///< --replay FILE: a recorded window session, frame for frame
  bool verbose = false;                ///< --verbose: information lines on the console too
  /// Every log line also goes here (the desktop's log file, for its demo without a window).
  std::optional<std::string> logFile;
};

/// Reads the switches of `brickshot --headless` into `args`. nullopt: go on; otherwise the exit
/// code after --help or --version (0) or a wrong switch (2).
std::optional<int> ParseCommandLine(int argc, char** argv, Args* args);
int Run(const Args& args);

}  // namespace headless

/// ParseCommandLine, then Run.
int RunHeadless(int argc, char** argv);
