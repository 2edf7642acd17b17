// brickshot: the desktop game, its headless runs and the preference tool in one executable.
//   brickshot [--data-dir DIR] [--dev-keys] [--screenshot FILE --frames N]   the game window
//   brickshot --headless [--data-dir DIR] [--seed N] [--script FILE] [--dump-state FILE]
//   brickshot prefs list|get KEY|set KEY VALUE|delete KEY [--data-dir DIR]
//   brickshot --version
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/desktop.h"
#include "app/headless/headless.h"
#include "app/prefs/prefs_tool.h"

namespace {
bool HasArg(int argc, char** argv, const std::string& arg) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == arg) return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("brickshot %s\n", BRICKSHOT_VERSION);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "prefs") return RunPrefsTool(argc - 1, argv + 1);
  if (HasArg(argc, argv, "--headless")) return RunHeadless(argc, argv);
  const int rc = RunDesktop(argc, argv);
  if (rc != kDesktopNoDisplay) return rc;
  // No window to open here: play the demo without one.
  std::vector<char*> args(argv, argv + argc);
  static char headless[] = "--headless";
  static char demo[] = "--demo";
  args.push_back(headless);
  args.push_back(demo);
  return RunHeadless(static_cast<int>(args.size()), args.data());
}
