// brickshot: the desktop game, its headless runs and the preference tool in one executable.
//   brickshot [--data-dir DIR] [--dev-keys] [--screenshot FILE --frames N]   the game window
//   brickshot --headless [--data-dir DIR] [--seed N] [--script FILE] [--dump-state FILE]
//   brickshot prefs list|get KEY|set KEY VALUE|delete KEY [--data-dir DIR]
#include <cstdio>
#include <string>
#include <vector>

#ifdef BRICKSHOT_HAS_HEADLESS
#include "app/headless/headless.h"
#endif
#ifdef BRICKSHOT_HAS_PREFS
#include "app/prefs/prefs_tool.h"
#endif
#ifdef BRICKSHOT_HAS_DESKTOP
#include "app/desktop/desktop.h"
#endif

namespace {
bool HasArg(int argc, char** argv, const std::string& arg) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == arg) return true;
  return false;
}

int Headless(int argc, char** argv) {
#ifdef BRICKSHOT_HAS_HEADLESS
  return RunHeadless(argc, argv);
#else
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "brickshot: this build has no headless runner\n");
  return 1;
#endif
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("brickshot %s\n", BRICKSHOT_VERSION);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "prefs") {
#ifdef BRICKSHOT_HAS_PREFS
    return RunPrefsTool(argc - 1, argv + 1);
#else
    std::fprintf(stderr, "brickshot: this build has no preference tool\n");
    return 1;
#endif
  }
  if (HasArg(argc, argv, "--headless")) return Headless(argc, argv);
#ifdef BRICKSHOT_HAS_DESKTOP
  const int rc = RunDesktop(argc, argv);
  if (rc != kDesktopNoDisplay) return rc;
#endif
  // No window to open here: play the demo without one.
  std::vector<char*> args(argv, argv + argc);
  static char headless[] = "--headless";
  static char demo[] = "--demo";
  args.push_back(headless);
  args.push_back(demo);
  return Headless(static_cast<int>(args.size()), args.data());
}
